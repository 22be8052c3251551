#pragma once
// The progress dialog of a text pass: a gauge with the whole-number percentage
// and "Отмена", which raises the program's one cancel flag and hides the dialog.

#include <QDialog>

class QGroupBox;
class QProgressBar;
class QPushButton;

namespace ui {

class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget *parent = nullptr);

    bool cancelFlag() const { return m_cancel; }
    void clearCancelFlag() { m_cancel = false; }

    void start(int maximum); // gauge to 0 of maximum, then shown centred
    void setProgress(int value);
    int progress() const;
    int maximum() const { return m_maximum; }

    QProgressBar *gauge() const { return m_gauge; }
    QPushButton *cancelButton() const { return m_button; }

    void cancelPass();

protected:
    // Esc means "Отмена"; without this QDialog would hide itself and leave the pass running.
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    QGroupBox *m_group;
    QProgressBar *m_gauge;
    QPushButton *m_button;
    int m_maximum = 0;
    bool m_cancel = false;
};

} // namespace ui
