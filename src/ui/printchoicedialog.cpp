/*
 * Sets up the pane choice with an empty item list, so the settings are read with no key for an
 * item.
 */
#include "ui/printchoicedialog.h"

namespace ui {

PrintChoiceDialog::PrintChoiceDialog(QWidget *parent)
    : PaneChoiceDialog(
          {"Form4", " Печать...", "", {}, " Что необходимо напечатать? ", QSize(198, 107)},
          parent) {}

void PrintChoiceDialog::readSettings(const app::IniStore &store) {
    PaneChoiceDialog::readSettings(store, nullptr, app::keys::PrintSource, app::keys::PrintTarget);
}

} // namespace ui
