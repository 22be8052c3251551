// Start-up and close of the main window: FormCreate, TrayIconStartup, FormClose.

#include "app/autostart.h"
#include "app/inistore.h"
#include "app/settings.h"
#include "engine/usertablefiles.h"
#include "ui/mainwindow.h"
#include "ui/pane.h"
#include "ui/progressdialog.h"
#include "ui/prompter.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSplitter>
#include <QSystemTrayIcon>

namespace ui {

namespace {

// Runs one step so that a failure inside it never stops the steps after it.
template <typename Step> void guarded(Step &&step) {
    try {
        step();
    } catch (...) {
    }
}

} // namespace

void MainWindow::FormCreate() {
    guarded([&] {
        DefaultUserTablesExecute();
        NewExecute();
    });
    guarded([&] { applyStartSettings(); });
    guarded([&] {
        const engine::TableFilesLoaded loaded = engine::LoadUserTableFiles(m_programDir, m_tables);
        m_userTablesLoaded = loaded.tr || loaded.rt;
    });
    guarded([&] {
        m_recordedAutostart = false;
        m_recordedAutostart = app::Autostart().exists();
        m_autostartTick = m_recordedAutostart;
    });
    updateActions();
}

void MainWindow::applyStartSettings() {
    const app::IniStore store(settingsPath());
    const app::StartSettings s = app::readStartSettings(store);

    // Section Main: only the keys read before the first bad value count.
    QSize size = this->size();
    if (s.mainValid >= 1 && s.width > 0)
        size.setWidth(s.width);
    if (s.mainValid >= 2 && s.height > 0)
        size.setHeight(s.height);
    resize(size.expandedTo(minimumSize()));
    if (s.mainValid >= 3 && s.panelH > 0) {
        m_panelH = s.panelH;
        m_splitter->setSizes({m_panelH, qMax(1, m_splitter->height() - m_panelH)});
    }
    // Left and Top apply together and only when both are non-zero; else the window
    // stays centred (now at its stored size).
    m_placeCentred = !(s.mainValid >= 5 && s.left != 0 && s.top != 0);
    if (m_placeCentred)
        centerOnDesktop();
    else
        move(s.left, s.top);
    if (s.mainValid >= 6 && s.maximized == 1)
        setWindowState(windowState() | Qt::WindowMaximized);

    static const ActionId kTableItems[] = {ActionId::UserTable, ActionId::Table1, ActionId::Table2};
    if (s.table && *s.table >= 0 && *s.table <= 2)
        action(kTableItems[*s.table])->setChecked(true);
    if (s.perenos && *s.perenos == 0)
        N17Click();
    if (s.autoV && *s.autoV == 1)
        N45Click();
    if (s.openFilter)
        m_openFilter = *s.openFilter;
    if (s.saveFilter)
        m_saveFilter = *s.saveFilter;
    if (s.trayMin && *s.trayMin == 1)
        N35Click();
}

void MainWindow::start() {
    bool showMainForm = true;
    TrayIconStartup(showMainForm);
    if (showMainForm)
        show();
    m_source->setFocus();
}

void MainWindow::TrayIconStartup(bool &showMainForm) {
    const QString first = m_arguments.value(0);
    guarded([&] {
        if (first != QLatin1String("/t") && first != QLatin1String("/T"))
            return;
        if (m_trayAvailable && m_trayAvailable()) {
            showMainForm = false;
            m_tray->show();
        } else {
            // Without a notification area a hidden window could never be reached again.
            setWindowState(windowState() | Qt::WindowMinimized);
        }
    });
    guarded([&] {
        if (!first.isEmpty() && QFileInfo(first).isFile())
            loadCommandLineFile(first);
    });
}

void MainWindow::loadCommandLineFile(const QString &path) {
    loadIntoPane(1, path);
    updateActions();
}

void MainWindow::closeEvent(QCloseEvent *event) {
    if (m_closed) {
        event->accept();
        return;
    }
    if (m_passRunning) {
        // The pass is cancelled first; the window closes once it has stopped.
        m_closeRequested = true;
        m_progress->BitBtn1Click();
        event->ignore();
        return;
    }
    guarded([&] { FormClose(); });
    m_closed = true;
    m_tray->hide();
    m_progress->hide();
    event->accept();
    Q_EMIT closed();
}

void MainWindow::FormClose() {
    guarded([&] {
        app::IniStore store(settingsPath());
        app::CloseSettings s;
        s.maximized = isMaximized();
        if (!s.maximized) {
            // Position with the frame (as move() takes it), size of the window itself:
            // the frame is unknown before the window is shown, so start-up could not
            // subtract it again.
            s.left = x();
            s.top = y();
            s.width = width();
            s.height = height();
        }
        s.panelH = panelHeight();
        switch (tableChoice()) {
        case engine::Table::User:
            s.table = 0;
            break;
        case engine::Table::Gost:
            s.table = 1;
            break;
        case engine::Table::Anglo:
            s.table = 2;
            break;
        }
        s.perenos = m_wordWrap;
        s.autoV = m_autoVolume;
        s.openFilter = m_openFilter;
        s.saveFilter = m_saveFilter;
        s.trayMin = m_minimizeToTray;
        app::writeCloseSettings(store, s);
    });
    guarded([&] { engine::SaveUserTableFiles(m_programDir, m_tables, m_trChanged, m_rtChanged); });
    guarded([&] {
        if (m_autostartTick == m_recordedAutostart)
            return;
        app::Autostart autostart;
        if (m_autostartTick)
            autostart.enable(QCoreApplication::applicationFilePath());
        else
            autostart.disable();
    });
}

} // namespace ui
