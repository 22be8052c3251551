/*
 * Passes the URL on unchanged; the desktop picks the program.
 */
#include "ui/urlopener.h"

#include <QDesktopServices>

namespace ui {

void DesktopUrlOpener::open(const QUrl &url) {
    QDesktopServices::openUrl(url);
}

} // namespace ui
