// Reading vorkel.ini at start-up (the Main group stops at its first bad value, the other
// keys stand alone) and writing it at close in the fixed order.

#include "app/settings.h"
#include "common/programdir.h"
#include "common/testfiles.h"

#include <QFile>
#include <QtTest>
#include <climits>

using namespace app;

namespace {

using testing::readBytes;
using testing::writeBytes;

// INT_MIN is itself a number that parseInt() accepts, so a row must not use it as a real expected
// value.
constexpr int kNone = INT_MIN; // an expected nullopt in the data rows

// Turns an optional into a plain int, so that readStart() can compare six of them as one list and
// a failure shows which position differs.
int orNone(const std::optional<int> &v) {
    return v ? *v : kNone;
}

// These values and kFirstCloseText describe the same close and have to be changed together.
// maximized is not set, and the expected text relies on its default giving Maximized=0.
CloseSettings normalClose() {
    CloseSettings c;
    c.left = 100;
    c.top = 50;
    c.width = 800;
    c.height = 600;
    c.panelHeight = 250;
    c.table = 2;
    c.wordWrap = true;
    c.autoVolume = false;
    c.openFilter = 2;
    c.saveFilter = 4;
    c.print = PrintDialogSettings{true, false};
    c.caseDialog = CaseDialogSettings{1, true, true};
    c.recodingDialog = RecodingDialogSettings{3, false, true};
    c.minimizeToTray = true;
    return c;
}

// The exact file that normalClose() produces when none existed, with flags written as 0 or 1.
// maximizedCloseKeepsEarlierGeometry() edits a copy by text replacement, so "Maximized=0",
// "PanelH=250" and "Table=2" must each occur once.
const QByteArray kFirstCloseText = "[Main]\n"
                                   "Maximized=0\n"
                                   "Left=100\n"
                                   "Top=50\n"
                                   "Width=800\n"
                                   "Height=600\n"
                                   "PanelH=250\n"
                                   "[Menu]\n"
                                   "Table=2\n"
                                   "Perenos=1\n"
                                   "AutoV=0\n"
                                   "[File]\n"
                                   "Open=2\n"
                                   "Save=4\n"
                                   "[Print]\n"
                                   "Doc1=1\n"
                                   "Doc2=0\n"
                                   "[Registr]\n"
                                   "Reg=1\n"
                                   "Doc1=1\n"
                                   "Doc2=1\n"
                                   "[Perekod]\n"
                                   "Napr=3\n"
                                   "Doc1=0\n"
                                   "Doc2=1\n"
                                   "[Tray]\n"
                                   "Min=1\n";

} // namespace

// The tests run the settings functions over a real IniStore and file, so they cover trimming, line
// endings and number parsing along with the settings rules. readStart() feeds in prepared files;
// the close tests go the other way and check the bytes written, some of them reading the result
// back.
class TestSettings : public QObject {
    Q_OBJECT

private:
    testing::ProgramDir m_dir;
    QString iniPath() const { return m_dir.filePath(QString::fromLatin1(kSettingsFileName)); }

private Q_SLOTS:
    // Runs before each data row too. Without the removal, the missing-file row could read what an
    // earlier test had written.
    void init() {
        QVERIFY(m_dir.isValid());
        QFile::remove(iniPath());
    }

    void readStart_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        // How many keys of the Main group were accepted before the first bad one, counted in the
        // order of the next column; 6 means that none was bad.
        QTest::addColumn<int>("mainValid");
        QTest::addColumn<QList<int>>("main");   // Width Height PanelH Left Top Maximized
        QTest::addColumn<QList<int>>("single"); // Table Perenos AutoV Open Save Min

        const QList<int> defaultsSingle{2, 1, 0, 2, 4, 0};
        // A missing key is not a bad one: it takes its default and the group goes on, so even
        // without a file the count is 6.
        QTest::newRow("missing file: all defaults")
            << QByteArray() << 6 << QList<int>{0, 0, 0, 0, 0, 0} << defaultsSingle;
        QTest::newRow("Left 0 and Top 120") << QByteArray("[Main]\nLeft=0\nTop=120\n") << 6
                                            << QList<int>{0, 0, 0, 0, 120, 0} << defaultsSingle;
        QTest::newRow("negative Left")
            << QByteArray("[Main]\nWidth=900\nHeight=700\nPanelH=300\nLeft=-1200\nTop=40\n"
                          "Maximized=1\n")
            << 6 << QList<int>{900, 700, 300, -1200, 40, 1} << defaultsSingle;
        // Width is the first key read, so nothing in the group is accepted and the good Height,
        // Left and Top are ignored. [Menu] is still read: Table 1, Perenos 0, and the default 0
        // for AutoV.
        QTest::newRow("Width abc stops the group, later sections still read")
            << QByteArray("[Main]\nWidth=abc\nHeight=600\nLeft=5\nTop=5\n[Menu]\nTable=1\n"
                          "Perenos=0\n")
            << 0 << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{1, 0, 0, 2, 4, 0};
        // A key that is present but empty counts as bad, unlike a missing one. Width has been
        // taken by then, which gives 1.
        QTest::newRow("empty Height stops the group after Width")
            << QByteArray("[Main]\nWidth=800\nHeight=\nPanelH=200\n") << 1
            << QList<int>{800, 0, 0, 0, 0, 0} << defaultsSingle;
        // Width, Height and PanelH are missing and count as accepted, and Left=10 makes four.
        // Top=1.5 stops the group, so Maximized keeps 0 although the file says 1.
        QTest::newRow("bad Top keeps Left but not Maximized")
            << QByteArray("[Main]\nLeft=10\nTop=1.5\nMaximized=1\n") << 4
            << QList<int>{0, 0, 0, 10, 0, 0} << defaultsSingle;
        QTest::newRow("Maximized 2 is passed on as read")
            << QByteArray("[Main]\nMaximized=2\n") << 6 << QList<int>{0, 0, 0, 0, 0, 2}
            << defaultsSingle;
        // Reading checks only that the text is an int. Whoever uses these settings has to deal
        // with values outside the expected range.
        QTest::newRow("out-of-range numbers are passed on as read")
            << QByteArray("[Menu]\nTable=7\nPerenos=2\nAutoV=5\n[File]\nOpen=9\nSave=-1\n"
                          "[Tray]\nMin=3\n")
            << 6 << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{7, 2, 5, 9, -1, 3};
        // A bad value gives nullopt, not the default, and does not affect its neighbours. "Min=1 "
        // is good because the store trims the blank before the number is parsed.
        QTest::newRow("each bad single key alone")
            << QByteArray("[Menu]\nTable=x\nPerenos=\nAutoV=1\n[File]\nOpen=abc\nSave=3\n"
                          "[Tray]\nMin=1 \n")
            << 6 << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{kNone, kNone, 1, kNone, 3, 1};
        QTest::newRow("a file written on Windows")
            << QByteArray("[MAIN]\r\nwidth = 1024\r\nHEIGHT=768\r\n[menu]\r\ntable=0\r\n") << 6
            << QList<int>{1024, 768, 0, 0, 0, 0} << QList<int>{0, 1, 0, 2, 4, 0};
    }
    void readStart() {
        QFETCH(QByteArray, content);
        QFETCH(int, mainValid);
        QFETCH(QList<int>, main);
        QFETCH(QList<int>, single);
        // Tests for null and not for empty: only the row built with QByteArray() has no file.
        if (!content.isNull())
            writeBytes(iniPath(), content);
        const StartSettings s = readStartSettings(IniStore(iniPath()));
        QCOMPARE(s.mainValid, mainValid);
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE((QList<int>{s.width, s.height, s.panelHeight, s.left, s.top, s.maximized}), main);
        QCOMPARE((QList<int>{orNone(s.table), orNone(s.wordWrap), orNone(s.autoVolume),
                             orNone(s.openFilter), orNone(s.saveFilter), orNone(s.minimizeToTray)}),
                 single);
    }

    void firstCloseWritesTheFixedOrder() {
        IniStore store(iniPath());
        QVERIFY(writeCloseSettings(store, normalClose()));
        QCOMPARE(readBytes(iniPath()), kFirstCloseText);

        const StartSettings s = readStartSettings(store);
        QCOMPARE(s.mainValid, 6);
        QCOMPARE(s.width, 800);
        QCOMPARE(s.left, 100);
        QCOMPARE(s.minimizeToTray, std::optional<int>(1));
        QCOMPARE(readInt(store, keys::PrintTarget), std::optional<int>(0));
        QCOMPARE(readInt(store, keys::RecodingDirection), std::optional<int>(3));
    }

    void maximizedCloseKeepsEarlierGeometry() {
        IniStore store(iniPath());
        QVERIFY(writeCloseSettings(store, normalClose()));

        CloseSettings c = normalClose();
        c.maximized = true;
        // These stand for the geometry of a maximized window and must not reach the file;
        // otherwise the normal size and position saved before would be lost.
        c.left = c.top = -8;
        c.width = 1920;
        c.height = 1080;
        c.panelHeight = 400;
        c.table = 0;
        QVERIFY(writeCloseSettings(store, c));

        // Only the flag, the panel height and the table change. Left, Top, Width and Height stay
        // at 100, 50, 800 and 600 from the first close.
        QByteArray expected = kFirstCloseText;
        expected.replace("Maximized=0", "Maximized=1");
        expected.replace("PanelH=250", "PanelH=400");
        expected.replace("Table=2", "Table=0");
        QCOMPARE(readBytes(iniPath()), expected);
        const StartSettings s = readStartSettings(store);
        QCOMPARE((QList<int>{s.width, s.height, s.left, s.top, s.maximized}),
                 (QList<int>{800, 600, 100, 50, 1}));
    }

    // A dialog that was not built leaves its keys as they are; keys the program does not
    // know and the user's comments survive a close.
    void closeLeavesOtherContentAlone() {
        // The file already has a [Print] section with Doc1=0, while normalClose() would write 1
        // there, so an unwanted write would show.
        writeBytes(iniPath(), "; my notes\n[Print]\nDoc1=0\nCopies=2\n[Custom]\nX=1\n");
        IniStore store(iniPath());
        CloseSettings c = normalClose();
        // An empty optional stands for a dialog that was not built, and its whole section is
        // skipped.
        c.print.reset();
        c.caseDialog.reset();
        c.recodingDialog.reset();
        QVERIFY(writeCloseSettings(store, c));
        const QByteArray text = readBytes(iniPath());
        // The new sections are added after [Custom], so the old text remains as an unbroken
        // beginning of the file.
        QVERIFY(text.startsWith("; my notes\n[Print]\nDoc1=0\nCopies=2\n[Custom]\nX=1\n[Main]\n"));
        QVERIFY(!text.contains("[Registr]"));
        QVERIFY(!text.contains("[Perekod]"));
        QVERIFY(text.endsWith("[Tray]\nMin=1\n"));
    }

    void closeIntoAnUnwritableFolderFailsQuietly() {
        const QString notAFolder = m_dir.filePath(QStringLiteral("plainfile"));
        writeBytes(notAFolder, "x");
        IniStore store(notAFolder + QStringLiteral("/vorkel.ini"));
        // The failure is reported through the return value alone, and the store can still be read
        // afterwards.
        QVERIFY(!writeCloseSettings(store, normalClose()));
        QCOMPARE(readStartSettings(store).mainValid, 6); // reads as a missing file
    }

    void dialogKeys() {
        IniStore store(iniPath());
        QCOMPARE(readInt(store, keys::CaseChoice), std::optional<int>(1)); // its fallback
        // 0 differs from the fallback 1, so the next read shows that the stored value is used.
        QVERIFY(writeInt(store, keys::CaseChoice, 0));
        QCOMPARE(readInt(store, keys::CaseChoice), std::optional<int>(0));
        QVERIFY(store.setValue(u"Registr", u"Doc1", QStringLiteral("yes")));
        // Text that is present but not a number gives nullopt; the fallback applies only when the
        // key is missing.
        QCOMPARE(readInt(store, keys::CaseSource), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
