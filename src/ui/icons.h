#pragma once
// Images of the window: the desktop theme's icon where it has one, else the program's
// own drawing from the resources (":/icons/NAME.png").

#include <QIcon>

namespace ui {

QIcon icon(const char *themeName);
QIcon programIcon(); // the window and tray icon

} // namespace ui
