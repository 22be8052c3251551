// The program entry: the application, the main window with its start-up, the message loop.

#include "app/translations.h"
#include "app/version.h"
#include "base/posixfile.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[]) {
    base::fillClosedStandardDescriptors();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorkel"));
    // No display name: Qt would append it to every dialog's caption ("Перевод... — Vorkel").
    QApplication::setApplicationVersion(QString::fromLatin1(app::kVersion));
    // Desktops match the window to the launcher entry (its icon and name) by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("vorkel"));
    // The window may sit hidden in the tray, and message boxes have no owner: the program
    // ends when the main window has closed, not when the last visible window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    app::installQtTranslations(application);

    ui::MainWindow window(QCoreApplication::applicationDirPath() + QDir::separator(),
                          QCoreApplication::arguments().mid(1));
    QObject::connect(&window, &ui::MainWindow::closed, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.start();
    return application.exec();
}
