#pragma once
// TForm1, the program's working window: source pane above, target pane below, the menus,
// tool bar and status bar, every command of the window, start-up and close. It is the
// host of the text pass (progress dialog, event processing, cancel message).

#include "documents/textcodec.h"
#include "engine/textpass.h"
#include "engine/translit.h"
#include "engine/usertables.h"
#include "ui/actions.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QSplitter;
class QSystemTrayIcon;
class QTextDocument;
class QToolBar;

namespace ui {

class FileChooser;
struct FileChoice;
class FontChooser;
class Pane;
class ProgressDialog;
class Prompter;

class MainWindow : public QMainWindow, public engine::PassHost {
    Q_OBJECT
public:
    // programDir ends in a separator (one is added when missing); arguments are the
    // command-line arguments without the program name. Runs FormCreate.
    MainWindow(const QString &programDir, const QStringList &arguments, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Both are borrowed; nullptr restores the message boxes and the font dialog.
    void setPrompter(Prompter *prompter);
    void setFontChooser(FontChooser *chooser);
    void setFileChooser(FileChooser *chooser);
    // Whether the desktop offers a notification area (tests pretend either way).
    void setTrayAvailability(std::function<bool()> available);

    // TrayIconStartup, then the window is shown unless it starts in the tray.
    void start();

    QAction *action(ActionId id) const { return m_actions[std::size_t(id)]; }
    Pane *sourcePane() const { return m_source; }
    Pane *targetPane() const { return m_target; }
    ProgressDialog *progressDialog() const { return m_progress; }
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    QWidget *upperPanel() const { return m_panel1; }

    const QString &programDir() const { return m_programDir; }
    QString settingsPath() const;
    engine::Table tableChoice() const;
    engine::UserTables &userTables() { return m_tables; }
    int activePane() const { return m_activePane; }
    bool passRunning() const { return m_passRunning; }
    bool wordWrap() const { return m_wordWrap; }
    bool minimizeToTray() const { return m_minimizeToTray; }
    bool recordedAutostart() const { return m_recordedAutostart; }
    int openFilterIndex() const { return m_openFilter; }
    int saveFilterIndex() const { return m_saveFilter; }
    documents::Encoding paneEncoding(int pane) const { return m_encoding[pane == 2 ? 1 : 0]; }
    int panelHeight() const;

    // Pane reset flags read by DefAtrExecute.
    void setResetFlags(bool source, bool target);

    // Commands.
    void NewExecute();
    void DefAtrExecute();
    void AdvToolBarButton12Click();
    void N17Click();
    void PasteExecute();
    void CopyTExecute();
    void N6Click();
    void TrPerevodExecute();
    void RtPerevodExecute();
    void TrayIconClick();
    void N35Click();
    void N36Click();
    void N45Click();
    void DefaultUserTablesExecute();
    void trTabExecute();
    void rtTabExecute();

    void updateActions();

Q_SIGNALS:
    void closed(); // FormClose has run and the window is gone; the program ends

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // engine::PassHost
    void showProgress(int maximum) override;
    void setProgress(int value) override;
    void processEvents() override;
    bool cancelRequested() const override;
    void closeProgress() override;
    void showCancelMessage(const QString &text, const QString &caption) override;

    void buildActions();
    void buildMenus();
    void buildLayout();
    void connectCommands();
    QMenu *buildMenu(const MenuDef &menu, QWidget *parent);
    QAction *actionByName(const char *name) const;
    Pane *focusedPane() const { return m_focusPane; }
    void editCommand(ActionId id);
    void toggleBullets();
    void runCopyPass(engine::Direction direction);
    void setPanesReadOnly(bool readOnly);
    void centerOnDesktop();

    void FormCreate();
    void applyStartSettings();
    void TrayIconStartup(bool &showMainForm);
    void loadCommandLineFile(const QString &path);
    // The loading rule into a pane (1 source, 2 target): the pane gets the default pane
    // format and the file's content only once the file has been read, so a failed load
    // leaves the pane as it was. False after showing the open-failure message.
    bool loadIntoPane(int pane, const QString &path);
    void showFileError(const char *before, const QString &path);
    // Shows one of the file dialogs; when confirmed, its type and its name with the type's
    // extension become the dialog's filter index and file name.
    bool chooseDocument(bool (FileChooser::*choose)(FileChoice &, QWidget *), QString &name,
                        int &filter);
    void FormClose();

    void OpenExecute();
    void SaveExecute();

    // Commands whose dialogs and files come with later work; they do nothing yet.
    void PrintExecute();
    void FilePageSetup1Execute();
    void TextVExecute();
    void RegistrPerevodExecute();
    void PerekodirovkaExecute();
    void EditTable1Click();
    void EditTable2Click();
    void N27Click();
    void N12Click();
    void N13Click();
    void N14Click();
    void N15Click();

    Prompter &prompter() const;
    FontChooser &fontChooser() const;
    FileChooser &fileChooser() const;

    QString m_programDir;
    QStringList m_arguments;
    engine::UserTables m_tables;

    std::array<QAction *, std::size_t(ActionId::Count)> m_actions{};
    QActionGroup *m_tableGroup = nullptr;
    QToolBar *m_toolBar = nullptr;
    QMenu *m_paneMenu = nullptr;
    QMenu *m_trayMenu = nullptr;
    QWidget *m_panel1 = nullptr;
    QWidget *m_panel2 = nullptr;
    QSplitter *m_splitter = nullptr;
    Pane *m_source = nullptr;
    Pane *m_target = nullptr;
    Pane *m_focusPane = nullptr;
    QTextDocument *m_targetDocument = nullptr; // the target pane's content
    QTextDocument *m_placeholder = nullptr;    // shown by the target pane while a pass runs
    ProgressDialog *m_progress = nullptr;
    QSystemTrayIcon *m_tray = nullptr;

    std::unique_ptr<Prompter> m_defaultPrompter;
    std::unique_ptr<FontChooser> m_defaultFontChooser;
    std::unique_ptr<FileChooser> m_defaultFileChooser;
    Prompter *m_prompter = nullptr;
    FontChooser *m_fontChooser = nullptr;
    FileChooser *m_fileChooser = nullptr;
    std::function<bool()> m_trayAvailable;

    bool m_sourceReset = false;
    bool m_targetReset = false;
    int m_activePane = 1;
    bool m_wordWrap = true;
    bool m_autoVolume = false;
    bool m_minimizeToTray = false;
    bool m_autostartTick = false;
    bool m_recordedAutostart = false;
    bool m_userTablesLoaded = false; // enables N27
    bool m_trChanged = false;
    bool m_rtChanged = false;
    int m_openFilter = 2;
    int m_saveFilter = 4;
    QString m_openName; // each dialog keeps its last (adjusted) file name
    QString m_saveName;
    int m_panelH = 218;
    std::array<documents::Encoding, 2> m_encoding{documents::Encoding::None,
                                                  documents::Encoding::None};
    bool m_passRunning = false;
    bool m_closeRequested = false;
    bool m_closed = false;
    bool m_everShown = false;
    bool m_placeCentred = true; // no stored position
};

} // namespace ui
