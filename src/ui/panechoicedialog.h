#pragma once
// The shape shared by the case, recoding and print dialogs: a radio group of choices
// (none for printing), a group box asking which panes to act on, OK (the default button)
// and "Отмена" (Esc). The dialog keeps its choices for the whole run; "Отмена" does not
// undo changes made in it.

#include "app/settingskeys.h"

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace app {
class IniStore;
}

namespace ui {

class PaneChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // -1 when no item is selected (always, for a dialog without items).
    int itemIndex() const;
    // Clamped as a radio group does: below -1 selects nothing, above the last item the last.
    void setItemIndex(int index);
    bool sourceChecked() const;
    bool targetChecked() const;
    void setSourceChecked(bool on);
    void setTargetChecked(bool on);

    QGroupBox *radioGroup() const { return m_radioGroup; } // nullptr without items
    QCheckBox *sourceBox() const { return m_source; }
    QCheckBox *targetBox() const { return m_target; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    // The panes' box of the dialogs that change the panes.
    static constexpr char kChangePanes[] = " Где произвести изменения? ";
    struct Layout {
        const char *objectName;
        const char *caption;
        const char *radioCaption; // unused without items
        QStringList items;        // the radio group's choices; none: no radio group
        const char *panesCaption;
        QSize clientSize;
    };
    PaneChoiceDialog(const Layout &layout, QWidget *parent);
    // The keys read at start: a value that is not an integer (or a missing file) leaves
    // that control as the form built it; a box is unticked only by exactly 0.
    void readSettings(const app::IniStore &store, const app::SettingKey *index,
                      const app::SettingKey &source, const app::SettingKey &target);
    void showEvent(QShowEvent *event) override;
    // Called whenever the selected item changes (also to none).
    virtual void itemChanged() {}
    // Puts widget right under the choices, next after them in the tab order, and makes
    // the fixed-size form room for it.
    void addUnderItems(QWidget *widget);

private:
    QGroupBox *m_radioGroup = nullptr;
    QButtonGroup *m_buttons;
    QList<QRadioButton *> m_items;
    QCheckBox *m_source;
    QCheckBox *m_target;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QSize m_clientSize;
};

} // namespace ui
