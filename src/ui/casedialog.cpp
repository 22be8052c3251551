/*
 * Fills in the shared pane-choice dialog for the case command and names the settings keys its
 * choice is read from.
 */
#include "ui/casedialog.h"

namespace ui {

// letterCase() turns the chosen item's index into the case, so the items must keep this order.
CaseDialog::CaseDialog(QWidget *parent)
    : PaneChoiceDialog({"Form6",
                        " Регистр...",
                        " Перевести все символы в: ",
                        {QStringLiteral("ВЕРХНИЙ РЕГИСТР"), QStringLiteral("нижний регистр")},
                        kChangePanes,
                        QSize(198, 176)},
                       parent) {}

void CaseDialog::readSettings(const app::IniStore &store) {
    PaneChoiceDialog::readSettings(store, &app::keys::CaseChoice, app::keys::CaseSource,
                                   app::keys::CaseTarget);
}

} // namespace ui
