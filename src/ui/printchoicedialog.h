#pragma once
// TForm4, the print choice dialog: which panes "Печать..." prints. Its two ticks are its
// whole state; they come from the settings when it is made and stay for the whole run,
// also when the user changes them and then presses "Отмена".

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace ui {

class PrintChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // Reads Print/Doc1 and Print/Doc2 from the settings file at settingsPath (FormCreate).
    explicit PrintChoiceDialog(const QString &settingsPath, QWidget *parent = nullptr);

    bool sourceTicked() const;
    bool targetTicked() const;
    QCheckBox *checkBox1() const { return m_checkBox1; }
    QCheckBox *checkBox2() const { return m_checkBox2; }

    // Modal, centred on the desktop; QDialog::Accepted for OK.
    int exec() override;

private:
    void FormCreate(const QString &settingsPath);

    QCheckBox *m_checkBox1 = nullptr;
    QCheckBox *m_checkBox2 = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace ui
