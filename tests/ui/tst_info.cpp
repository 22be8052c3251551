// Help, the about box, the web page and the mail: the URLs handed to the desktop, from the
// menu keys, the tool button and the tray menu.

#include "app/productinfo.h"
#include "common/uitesthelpers.h"
#include "ui/actions.h"
#include "ui/mainwindow.h"
#include "ui/urlopener.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

using ui::ActionId;

// Puts recorders in place of the prompter and the URL opener, triggers the help, web page, mail
// and about actions, and compares what was recorded. init() supplies a fresh program directory and
// empty recorders; a test may then write files there before open() starts the window on that
// directory. The last two tests start no window: one builds a mail URL directly from product data,
// the other reads the help page from the build directory.
class TestInfo : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ProgramDir> m_dir;
    // The window is given raw pointers to both recorders. They are declared before m_window, so
    // they are destroyed after it.
    testing::RecordingPrompter m_prompter;
    testing::RecordingUrlOpener m_opener;
    std::unique_ptr<ui::MainWindow> m_window;

    // The reference stays good until cleanup() or a further open(), since both destroy the window
    // it points to.
    ui::MainWindow &open() {
        m_window = testing::startWindow(m_dir->path(), &m_prompter,
                                        [&](ui::MainWindow &w) { w.setUrlOpener(&m_opener); });
        return *m_window;
    }

private Q_SLOTS:
    // The recorders live as long as the test object. Without clearing them, the exact counts below
    // would include what earlier tests recorded.
    void init() {
        m_dir = std::make_unique<testing::ProgramDir>();
        m_prompter.messages.clear();
        m_opener.opened.clear();
    }
    // The window goes first, before the next init() replaces the directory it was started on.
    void cleanup() { m_window.reset(); }

    // The menu, the tool button and the tray menu open help.html beside the program.
    void helpOpensThePageBesideTheProgram() {
        m_dir->write(QStringLiteral("help.html"), "<html></html>");
        ui::MainWindow &w = open();
        w.action(ActionId::Help)->trigger();
        w.action(ActionId::HelpButton)->trigger();
        w.action(ActionId::TrayHelp)->trigger();
        const QUrl page = QUrl::fromLocalFile(m_dir->file(QStringLiteral("help.html")));
        // Three triggers must give three equal entries, so a missed or an extra opening changes
        // the length and fails.
        QCOMPARE(m_opener.opened, QList<QUrl>({page, page, page}));
        QVERIFY(m_prompter.messages.isEmpty());
    }

    // No help.html is written here, so the page is absent from the fresh directory. The command
    // then stays silent: neither a URL nor a message is recorded.
    void missingHelpDoesNothing() {
        ui::MainWindow &w = open();
        w.action(ActionId::Help)->trigger();
        w.action(ActionId::TrayHelp)->trigger();
        QVERIFY(m_opener.opened.isEmpty());
        QVERIFY(m_prompter.messages.isEmpty());
    }

    void webPageAndMail() {
        ui::MainWindow &w = open();
        w.action(ActionId::WebPage)->trigger();
        w.action(ActionId::MailAuthor)->trigger();
        // A failed QCOMPARE leaves the test, so the indexing below cannot run past the end of the
        // list.
        QCOMPARE(m_opener.opened.size(), 2);
        QCOMPARE(m_opener.opened[0], QUrl(QStringLiteral("https://www.example.org/vorkel/")));
        // The encoded form is compared because it shows the space between name and version as %20;
        // a decoded string would hide whether it was escaped.
        QCOMPARE(m_opener.opened[1].toString(QUrl::FullyEncoded),
                 QStringLiteral("mailto:vorkel@example.org?subject=Vorkel%202.10"));
    }

    void aboutBox() {
        ui::MainWindow &w = open();
        w.action(ActionId::About)->trigger();
        w.action(ActionId::TrayAbout)->trigger(); // the tray menu's item
        QCOMPARE(m_prompter.messages.size(), 2);
        const auto &about = m_prompter.messages.first();
        QCOMPARE(about.kind, QStringLiteral("information"));
        QCOMPARE(about.caption, QStringLiteral("About Vorkel"));
        // The text is separated by a bare carriage return and splits into five parts: the title,
        // an empty line and three contact lines. value() gives an empty string for a missing part,
        // so a short text fails a comparison instead of stopping the program.
        const QStringList lines = about.text.split(QLatin1Char('\r'));
        QCOMPARE(
            lines.value(0),
            QStringLiteral("Vorkel for Linux, Standard Edition, v.2.10 (10.11.2019), Freeware"));
        QCOMPARE(lines.value(1), QString());
        QCOMPARE(lines.mid(2),
                 QStringList({QStringLiteral("Разработчик: Vorkel"),
                              QStringLiteral("E-mail: vorkel@example.org"),
                              QStringLiteral("Сайт: https://www.example.org/vorkel/")}));
        QCOMPARE(m_prompter.messages.last().text, about.text);
    }

    // A mailbox a build sets with characters that mean something in a URL stays one address.
    void mailUrlEncodesTheMailbox() {
        app::ProductInfo info = app::productInfo();
        // Unescaped, "&" would separate query fields and "+" can be read as a space. They must
        // come out as %26 and %2B, while the "@" that divides the address stays as it is.
        info.mailbox = QStringLiteral("a+b&c@example.org");
        info.version = QStringLiteral("3.0 beta");
        QCOMPARE(app::mailUrl(info).toString(QUrl::FullyEncoded),
                 QStringLiteral("mailto:a%2Bb%26c@example.org?subject=Vorkel%203.0%20beta"));
    }

    // The help page is built beside the program.
    void helpPageBuiltBesideTheProgram() {
        const QString built = QStringLiteral(VORKEL_BUILD_DIR "/help.html");
        QFile page(built);
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(built));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY(html.contains(QStringLiteral("lang=\"ru\"")));
        // Every command caption of the menus appears on the page.
        for (const ActionId id : {ActionId::New,
                                  ActionId::Open,
                                  ActionId::Save,
                                  ActionId::Print,
                                  ActionId::PageSetupMenu,
                                  ActionId::Volume,
                                  ActionId::AutoVolume,
                                  ActionId::GostTable,
                                  ActionId::AngloTable,
                                  ActionId::UserTable,
                                  ActionId::EditToCyrillicTable,
                                  ActionId::EditToLatinTable,
                                  ActionId::ResetUserTables,
                                  ActionId::MinimizeToTray,
                                  ActionId::Autostart,
                                  ActionId::Exit,
                                  ActionId::EditUndo,
                                  ActionId::PasteSource,
                                  ActionId::CopyTarget,
                                  ActionId::WordWrap,
                                  ActionId::ChangeCase,
                                  ActionId::Recode,
                                  ActionId::Help,
                                  ActionId::About,
                                  ActionId::WebPage,
                                  ActionId::MailAuthor,
                                  ActionId::TrayRestore,
                                  ActionId::ToCyrillic,
                                  ActionId::ToLatin}) {
            // The page is HTML source, so the caption is escaped before the search: "Rus ->
            // Translit" is looked for as "Rus -&gt; Translit".
            const QString caption = QString::fromUtf8(ui::actionInfo(id).caption).toHtmlEscaped();
            QVERIFY2(html.contains(caption), qPrintable(caption));
        }
    }
};

QTEST_MAIN(TestInfo)
#include "tst_info.moc"
