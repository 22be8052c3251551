#include "ui/casedialog.h"

namespace ui {

CaseDialog::CaseDialog(QWidget *parent)
    : PaneChoiceDialog(QStringLiteral("Form6"), QStringLiteral(" Регистр..."),
                       QStringLiteral(" Перевести все символы в: "),
                       {QStringLiteral("ВЕРХНИЙ РЕГИСТР"), QStringLiteral("нижний регистр")},
                       QSize(198, 176), parent) {}

void CaseDialog::readSettings(const app::IniStore &store) {
    PaneChoiceDialog::readSettings(store, app::keys::RegistrReg, app::keys::RegistrDoc1,
                                   app::keys::RegistrDoc2);
}

} // namespace ui
