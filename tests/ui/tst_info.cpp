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

namespace {

class RecordingUrlOpener : public ui::UrlOpener {
public:
    QList<QUrl> opened;
    void open(const QUrl &url) override { opened.append(url); }
};

} // namespace

class TestInfo : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ProgramDir> m_dir;
    testing::RecordingPrompter m_prompter;
    RecordingUrlOpener m_opener;
    std::unique_ptr<ui::MainWindow> m_window;

    ui::MainWindow &open() {
        m_window = testing::startWindow(m_dir->path(), &m_prompter,
                                        [&](ui::MainWindow &w) { w.setUrlOpener(&m_opener); });
        return *m_window;
    }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<testing::ProgramDir>();
        m_prompter.messages.clear();
        m_opener.opened.clear();
    }
    void cleanup() { m_window.reset(); }

    // The menu, the tool button and the tray menu open help.html beside the program.
    void helpOpensThePageBesideTheProgram() {
        m_dir->write(QStringLiteral("help.html"), "<html></html>");
        ui::MainWindow &w = open();
        w.action(ActionId::N12)->trigger();
        w.action(ActionId::ToolButton28)->trigger();
        w.action(ActionId::N38)->trigger();
        const QUrl page = QUrl::fromLocalFile(m_dir->file(QStringLiteral("help.html")));
        QCOMPARE(m_opener.opened, QList<QUrl>({page, page, page}));
        QVERIFY(m_prompter.messages.isEmpty());
    }

    void missingHelpDoesNothing() {
        ui::MainWindow &w = open();
        w.action(ActionId::N12)->trigger();
        w.action(ActionId::N38)->trigger();
        QVERIFY(m_opener.opened.isEmpty());
        QVERIFY(m_prompter.messages.isEmpty());
    }

    void webPageAndMail() {
        ui::MainWindow &w = open();
        w.action(ActionId::N14)->trigger();
        w.action(ActionId::N15)->trigger();
        QCOMPARE(m_opener.opened.size(), 2);
        QCOMPARE(m_opener.opened[0], QUrl(QStringLiteral("https://www.example.org/vorkel/")));
        QCOMPARE(m_opener.opened[1].toString(QUrl::FullyEncoded),
                 QStringLiteral("mailto:vorkel@example.org?subject=Vorkel%202.10"));
    }

    void aboutBox() {
        ui::MainWindow &w = open();
        w.action(ActionId::N13)->trigger();
        w.action(ActionId::N39)->trigger(); // the tray menu's item
        QCOMPARE(m_prompter.messages.size(), 2);
        const auto &about = m_prompter.messages.first();
        QCOMPARE(about.kind, QStringLiteral("information"));
        QCOMPARE(about.caption, QStringLiteral("About Vorkel"));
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
                                  ActionId::N44,
                                  ActionId::TextV,
                                  ActionId::N45,
                                  ActionId::Table1,
                                  ActionId::Table2,
                                  ActionId::UserTable,
                                  ActionId::EditTable1,
                                  ActionId::EditTable2,
                                  ActionId::N27,
                                  ActionId::N35,
                                  ActionId::N36,
                                  ActionId::N6,
                                  ActionId::EditUndo1,
                                  ActionId::Paste,
                                  ActionId::CopyT,
                                  ActionId::N17,
                                  ActionId::RegistrPerevod,
                                  ActionId::Perekodirovka,
                                  ActionId::N12,
                                  ActionId::N13,
                                  ActionId::N14,
                                  ActionId::N15,
                                  ActionId::N32,
                                  ActionId::TrPerevod,
                                  ActionId::RtPerevod}) {
            const QString caption = QString::fromUtf8(ui::actionInfo(id).caption).toHtmlEscaped();
            QVERIFY2(html.contains(caption), qPrintable(caption));
        }
    }
};

QTEST_MAIN(TestInfo)
#include "tst_info.moc"
