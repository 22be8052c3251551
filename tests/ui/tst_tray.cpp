// Minimise to the tray and back, the tray menu, and the fallback where the desktop has no
// notification area.

#include "common/uitesthelpers.h"
#include "ui/actions.h"
#include "ui/mainwindow.h"
#include "ui/pane.h"
#include "ui/urlopener.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <memory>

using ui::ActionId;

class TestTray : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ProgramDir> m_dir;
    testing::RecordingPrompter m_prompter;
    testing::RecordingUrlOpener m_opener;
    std::unique_ptr<ui::MainWindow> m_window;

    ui::MainWindow &open(bool trayAvailable = true) {
        m_window = testing::startWindow(m_dir->path(), &m_prompter, [&](ui::MainWindow &w) {
            w.setUrlOpener(&m_opener);
            w.setTrayAvailability([trayAvailable] { return trayAvailable; });
        });
        return *m_window;
    }

    // Minimises as the title bar button does and lets the window react: it hides itself in
    // an event it posts to itself, so the posted events are all it needs.
    static void minimise(ui::MainWindow &w) {
        w.setWindowState(w.windowState() | Qt::WindowMinimized);
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<testing::ProgramDir>();
        m_prompter.messages.clear();
        m_opener.opened.clear();
    }
    void cleanup() { m_window.reset(); }

    void minimiseToTrayAndBack() {
        ui::MainWindow &w = open();
        w.action(ActionId::MinimizeToTray)->trigger();
        QVERIFY(w.action(ActionId::MinimizeToTray)->isChecked());
        QVERIFY(w.minimizeToTray());
        QVERIFY(w.isVisible()); // ticking changes nothing at once
        QVERIFY(!w.trayIcon()->isVisible());

        minimise(w);
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(w.trayIcon()->isVisible());
        QCOMPARE(w.trayIcon()->toolTip(), QStringLiteral("Vorkel"));

        // A left click on the icon brings the window back, no longer minimised.
        Q_EMIT w.trayIcon()->activated(QSystemTrayIcon::Trigger);
        QVERIFY(w.isVisible());
        QVERIFY(!w.isMinimized());
        QVERIFY(!w.trayIcon()->isVisible());

        // And again through the tray menu's "Открыть Vorkel", from a maximised window.
        w.showMaximized();
        minimise(w);
        QTRY_VERIFY(!w.isVisible());
        w.action(ActionId::TrayRestore)->trigger();
        QVERIFY(w.isVisible());
        QVERIFY(!w.isMinimized());
        QVERIFY(w.isMaximized());
        QVERIFY(!w.trayIcon()->isVisible());
    }

    void minimiseWithoutTheTick() {
        ui::MainWindow &w = open();
        minimise(w);
        QVERIFY(w.isVisible());
        QVERIFY(w.isMinimized());
        QVERIFY(!w.trayIcon()->isVisible());
    }

    // Without a notification area the window could never come back from hiding: it stays an
    // ordinary minimised window.
    void noNotificationArea() {
        ui::MainWindow &w = open(false);
        w.action(ActionId::MinimizeToTray)->trigger();
        minimise(w);
        QVERIFY(w.isVisible());
        QVERIFY(w.isMinimized());
        QVERIFY(!w.trayIcon()->isVisible());
    }

    void trayMenu() {
        ui::MainWindow &w = open();
        QMenu *menu = w.trayIcon()->contextMenu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("PopupMenu2"));
        QStringList items;
        for (const QAction *item : menu->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(items,
                 QStringList({"Открыть Vorkel", "-", "Помощь", "О программе", "-", "Выход"}));
        for (const QAction *item : menu->actions()) {
            QVERIFY(item->shortcut().isEmpty());
            QVERIFY(item->statusTip().isEmpty());
        }
    }

    // Help and the about box work while the window stays in the tray; "Выход" closes with
    // the settings saved.
    void trayMenuWhileHidden() {
        m_dir->write(QStringLiteral("help.html"), "<html></html>");
        ui::MainWindow &w = open();
        w.action(ActionId::MinimizeToTray)->trigger();
        minimise(w);
        QTRY_VERIFY(!w.isVisible());

        w.action(ActionId::TrayHelp)->trigger();
        w.action(ActionId::TrayAbout)->trigger();
        QCOMPARE(m_opener.opened.size(), 1);
        QCOMPARE(m_prompter.messages.size(), 1);
        QCOMPARE(m_prompter.messages.first().caption, QStringLiteral("About Vorkel"));
        QVERIFY(!w.isVisible());
        QVERIFY(w.trayIcon()->isVisible());

        QSignalSpy closed(&w, &ui::MainWindow::closed);
        w.action(ActionId::TrayExit)->trigger();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!w.trayIcon()->isVisible());
        m_window.reset();
        QVERIFY(m_dir->readIni().contains("[Tray]\nMin=1\n"));
    }
};

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
