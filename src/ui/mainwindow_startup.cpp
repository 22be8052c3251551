// Start-up and close of the main window: FormCreate, the settings, FormClose.

#include "app/autostart.h"
#include "app/inistore.h"
#include "app/settings.h"
#include "engine/usertablefiles.h"
#include "ui/guarded.h"
#include "ui/mainwindow.h"
#include "ui/pane.h"
#include "ui/panefiles.h"
#include "ui/progressdialog.h"
#include "ui/prompter.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QSplitter>

namespace ui {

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

    for (const TableItem &item : kTableItems) {
        if (s.table && *s.table == item.setting)
            action(item.action)->setChecked(true);
    }
    if (s.perenos && *s.perenos == 0)
        N17Click();
    if (s.autoV && *s.autoV == 1)
        N45Click();
    if (s.openFilter)
        m_files->setOpenFilterIndex(*s.openFilter);
    if (s.saveFilter)
        m_files->setSaveFilterIndex(*s.saveFilter);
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

void MainWindow::loadCommandLineFile(const QString &path) {
    m_files->load(1, path);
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
    hideTray();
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
        for (const TableItem &item : kTableItems) {
            if (item.table == tableChoice())
                s.table = item.setting;
        }
        s.perenos = m_wordWrap;
        s.autoV = m_autoVolume;
        s.openFilter = m_files->openFilterIndex();
        s.saveFilter = m_files->saveFilterIndex();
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
