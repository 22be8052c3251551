// The information commands: help, the about box, the web page and the mail to the maker.

#include "app/productinfo.h"
#include "ui/mainwindow.h"
#include "ui/prompter.h"
#include "ui/urlopener.h"

#include <QFileInfo>

namespace ui {

void MainWindow::showHelp() {
    // A missing help page is no error: nothing happens.
    const QString help = m_programDir + QStringLiteral("help.html");
    if (QFileInfo(help).isFile())
        urlOpener().open(QUrl::fromLocalFile(help));
}

void MainWindow::showAbout() {
    prompter().information(app::aboutText(app::productInfo()), QStringLiteral("About Vorkel"));
}

void MainWindow::openWebPage() {
    urlOpener().open(QUrl(app::productInfo().webPage));
}

void MainWindow::mailAuthor() {
    urlOpener().open(app::mailUrl(app::productInfo()));
}

} // namespace ui
