// The INI store: reading with private-profile semantics, writes that replace in place
// or append, keep everything else in the file, and never damage it when they fail.

#include "app/inistore.h"
#include "common/programdir.h"
#include "common/testfiles.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using app::IniStore;

namespace {

using testing::FileSizeLimit;
using testing::readBytes;
using testing::writeBytes;

} // namespace

// Tests that touch the store do so through real files under m_dir. A table test is a pair: the
// _data method declares columns and rows, and the slot of the same name fetches one row at a time
// by those column names, so a column name must match its QFETCH variable. The write tests compare
// whole files as bytes, which also catches a change to a line that the write had no business
// touching.
class TestIniStore : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole run, so what a slot leaves in it is there for the next ones.
    // init() removes only the INI file. A slot that creates another file must clean up, or the
    // folder listing in failedWriteChangesNothing() will contain it.
    testing::ProgramDir m_dir;
    QString iniPath() const { return m_dir.iniPath(); }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so a row starts
    // without the INI file. The result of remove() is ignored because the file is often not there.
    void init() {
        QVERIFY(m_dir.isValid());
        QFile::remove(iniPath());
    }

    void missingFileGivesDefaultAndStaysMissing() {
        IniStore store(iniPath());
        QCOMPARE(store.value(u"Main", u"Width"), std::nullopt);
        QCOMPARE(store.value(u"Main", u"Width", QStringLiteral("0")), QStringLiteral("0"));
        // Looking up a value must not create the file as a side effect.
        QVERIFY(!QFile::exists(iniPath()));
    }

    // Rows with present set to false leave expected empty; read() does not compare it for them.
    void read_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("expected");

        const QByteArray main = "[Main]\nWidth=800\nHeight=\n[Menu]\nTable=1\n";
        QTest::newRow("plain") << main << "Main"
                               << "Width" << true << "800";
        // A key with nothing after the equals sign gives an empty string, not nullopt, so a caller
        // can tell it from a key that is missing.
        QTest::newRow("empty value is a value") << main << "Main"
                                                << "Height" << true << "";
        QTest::newRow("missing key") << main << "Main"
                                     << "Left" << false << "";
        QTest::newRow("missing section") << main << "Tray"
                                         << "Min" << false << "";
        // Table exists, but under [Menu]; the search for a key must stop at the next section
        // header.
        QTest::newRow("key of another section") << main << "Main"
                                                << "Table" << false << "";
        QTest::newRow("case-insensitive names") << QByteArray("[mAIN]\nwIDTH=5\n") << "Main"
                                                << "Width" << true << "5";
        // Blanks are dropped inside the brackets, around the key and around the value, so "\t
        // Width \t=  640  " gives the key Width and the value 640.
        QTest::newRow("blanks around names and value")
            << QByteArray("  [ Main ]  \n\t Width \t=  640  \n") << "Main"
            << "Width" << true << "640";
        // The CR belongs to the line ending; left on the line, it would make the value "600\r".
        QTest::newRow("CR LF lines")
            << QByteArray("[Main]\r\nWidth=800\r\nHeight=600\r\n") << "Main"
            << "Height" << true << "600";
        QTest::newRow("no final line break") << QByteArray("[Main]\nWidth=7") << "Main"
                                             << "Width" << true << "7";
        QTest::newRow("double quotes removed") << QByteArray("[Main]\nWidth=\"800\"\n") << "Main"
                                               << "Width" << true << "800";
        QTest::newRow("single quotes removed") << QByteArray("[Main]\nWidth='a b'\n") << "Main"
                                               << "Width" << true << "a b";
        // Quotes come off only as a matching pair, so a value with just an opening quote keeps it.
        QTest::newRow("unmatched quote kept") << QByteArray("[Main]\nWidth=\"800\n") << "Main"
                                              << "Width" << true << "\"800";
        // A single quote character is both the first and the last character of the value. Testing
        // the two ends without testing the length would strip it as if it were a pair.
        QTest::newRow("lone quote kept") << QByteArray("[Main]\nWidth=\"\n") << "Main"
                                         << "Width" << true << "\"";
        // The line is split at its first equals sign; later ones belong to the value.
        QTest::newRow("equals sign inside the value") << QByteArray("[Main]\nWidth=a=b\n") << "Main"
                                                      << "Width" << true << "a=b";
        // The key asked for is the literal text before the equals sign, semicolon included, so a
        // parser that did not skip comment lines would find it.
        QTest::newRow("comment is not a key") << QByteArray("[Main]\n;Width=5\n") << "Main"
                                              << ";Width" << false << "";
        QTest::newRow("first of two keys") << QByteArray("[Main]\nWidth=1\nWidth=2\n") << "Main"
                                           << "Width" << true << "1";
        QTest::newRow("key before any section is in no section")
            << QByteArray("Width=1\n[Main]\n") << "Main"
            << "Width" << false << "";
        // The names asked for differ in case from those in the file, so case folding has to work
        // on decoded text and not just on ASCII bytes.
        QTest::newRow("UTF-8 names and value") << QByteArray("[Раздел]\nИмя=Ёжик\n") << "раздел"
                                               << "имя" << true << "Ёжик";
        // The mark stands directly before the bracket. If it were not skipped, the first line
        // would not start with "[" and the section would be lost.
        QTest::newRow("UTF-8 byte-order mark")
            << QByteArray("\xEF\xBB\xBF[Main]\nWidth=3\n") << "Main"
            << "Width" << true << "3";
    }
    void read() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, present);
        QFETCH(QString, expected);
        writeBytes(iniPath(), content);
        const std::optional<QString> v = IniStore(iniPath()).value(section, key);
        QCOMPARE(v.has_value(), present);
        // An empty optional must not be dereferenced, so the value is compared only where the row
        // expects one.
        if (present)
            QCOMPARE(*v, expected);
    }

    // The after column is the complete expected file, not just the changed line.
    void write_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("replace in place, order kept")
            << QByteArray("[Main]\nA=1\nWidth=5\nB=2\n[Menu]\nWidth=9\n") << "Main"
            << "Width"
            << "800" << QByteArray("[Main]\nA=1\nWidth=800\nB=2\n[Menu]\nWidth=9\n");
        // The key keeps the file's spelling, but the line is rebuilt without its indentation and
        // blanks: "  width = 5 " becomes "width=7".
        QTest::newRow("replace keeps the file's spelling of the key")
            << QByteArray("[MAIN]\n  width = 5 \n") << "Main"
            << "Width"
            << "7" << QByteArray("[MAIN]\nwidth=7\n");
        QTest::newRow("empty value") << QByteArray("[Main]\nWidth=5\n") << "Main"
                                     << "Width"
                                     << "" << QByteArray("[Main]\nWidth=\n");
        // The new key goes after the section's last non-blank line, so the blank line that
        // separates it from [Menu] stays a separator.
        QTest::newRow("append at the end of its section")
            << QByteArray("[Main]\nA=1\n\n[Menu]\nT=2\n") << "Main"
            << "Width"
            << "3" << QByteArray("[Main]\nA=1\nWidth=3\n\n[Menu]\nT=2\n");
        QTest::newRow("append to the last section")
            << QByteArray("[Menu]\nT=2\n[Main]\nA=1\n") << "Main"
            << "B"
            << "2" << QByteArray("[Menu]\nT=2\n[Main]\nA=1\nB=2\n");
        // With no keys to follow, the new line goes directly under the header and before the next
        // one.
        QTest::newRow("append to an empty section") << QByteArray("[Main]\n[Menu]\n") << "Main"
                                                    << "A"
                                                    << "1" << QByteArray("[Main]\nA=1\n[Menu]\n");
        QTest::newRow("new section at the end")
            << QByteArray("[Main]\nA=1\n") << "Menu"
            << "Table"
            << "2" << QByteArray("[Main]\nA=1\n[Menu]\nTable=2\n");
        // The unfinished last line must get its break before anything is appended, or the result
        // would be "A=1B=2". The appended line is given a break of its own.
        QTest::newRow("no final line break") << QByteArray("[Main]\nA=1") << "Main"
                                             << "B"
                                             << "2" << QByteArray("[Main]\nA=1\nB=2\n");
        // Each line keeps its own ending; new lines take CR LF where the file has it.
        QTest::newRow("CR LF file: new key in CR LF")
            << QByteArray("[Main]\r\nA=1\r\n") << "Main"
            << "B"
            << "2" << QByteArray("[Main]\r\nA=1\r\nB=2\r\n");
        // The replaced line keeps its own CR LF although the header above it ends in a plain LF.
        QTest::newRow("mixed endings kept on a replaced line")
            << QByteArray("; note\r\n[Main]\nA=1\r\n[Menu]\nT=1\n") << "Main"
            << "A"
            << "5" << QByteArray("; note\r\n[Main]\nA=5\r\n[Menu]\nT=1\n");
        // One CR LF in the file is enough for new lines to use it, even though the first line ends
        // in a plain LF.
        QTest::newRow("mixed endings: new section in CR LF")
            << QByteArray("[Main]\nA=1\r\n") << "Menu"
            << "T"
            << "2" << QByteArray("[Main]\nA=1\r\n[Menu]\r\nT=2\r\n");
        QTest::newRow("CR LF without a final break, appended to")
            << QByteArray("[Main]\r\nA=1") << "Menu"
            << "T"
            << "2" << QByteArray("[Main]\r\nA=1\r\n[Menu]\r\nT=2\r\n");
        // Replacing the last line does not add a break that was not there, unlike appending after
        // it.
        QTest::newRow("last line without a break, replaced")
            << QByteArray("[Main]\r\nA=1") << "Main"
            << "A"
            << "2" << QByteArray("[Main]\r\nA=2");
        // A CR that is not followed by LF does not make this a CR LF file, so the new line ends in
        // a plain LF.
        QTest::newRow("CR inside a line is not an ending")
            << QByteArray("; a\rb\n[Main]\nA=1\n") << "Main"
            << "B"
            << "2" << QByteArray("; a\rb\n[Main]\nA=1\nB=2\n");
        // [Main] and [main] are the same name, and a write goes to the first of them. B=2 in the
        // second is neither replaced nor removed; B=3 is added to the first, where the read-back
        // in write() finds it.
        QTest::newRow("first of two sections")
            << QByteArray("[Main]\nA=1\n[Menu]\n[main]\nB=2\n") << "Main"
            << "B"
            << "3" << QByteArray("[Main]\nA=1\nB=3\n[Menu]\n[main]\nB=2\n");
        // The byte FF is not valid UTF-8. Decoding the whole file and encoding it again would
        // replace it, so lines that are not being written have to be carried over as raw bytes.
        QTest::newRow("unknown content kept byte for byte")
            << QByteArray("; made by hand\ntop=1\n[X]\nq\xFF=1\n  odd line\n[Main]\n"
                          ";Width=5\nA=1\n")
            << "Main"
            << "A"
            << "9"
            << QByteArray("; made by hand\ntop=1\n[X]\nq\xFF=1\n  odd line\n[Main]\n"
                          ";Width=5\nA=9\n");
        QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBF[Main]\nA=1\n") << "Main"
                                              << "A"
                                              << "2" << QByteArray("\xEF\xBB\xBF[Main]\nA=2\n");
        QTest::newRow("UTF-8 value") << QByteArray("[Main]\n") << "Main"
                                     << "Name"
                                     << "Ворк" << QByteArray("[Main]\nName=Ворк\n");
    }
    void write() {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        writeBytes(iniPath(), before);
        IniStore store(iniPath());
        QVERIFY(store.setValue(section, key, value));
        QCOMPARE(readBytes(iniPath()), after);
        // The same store object is asked again, so what it holds in memory must agree with what it
        // has just written.
        QCOMPARE(store.value(section, key), std::optional<QString>(value));
    }

    // Several keys written at once give the file that writing them one at a time gives:
    // in place, appended to sections (past blank lines), new sections, a section named
    // twice, and a refused key in the middle that leaves the others written.
    void batchWritesAsOneAtATime_data() {
        QTest::addColumn<QByteArray>("before");
        // An empty array stands for no file here; the test then skips writing either copy.
        QTest::newRow("missing file") << QByteArray();
        // This ends as [Main] A=10, New=19, B=13, Last=20, then the blank line, [Menu] T=11, U=17,
        // two blank lines, [Tray] Min=15, and [Fresh] K=16, L=18. Min=0 has no final break, so one
        // must be added before [Fresh] can follow.
        QTest::newRow("sections with blanks")
            << QByteArray("[Main]\nA=1\n\n[Menu]\nT=2\n\n\n[Tray]\nMin=0");
        QTest::newRow("section named twice") << QByteArray("[Main]\nA=1\n[Menu]\n[main]\nB=2\n");
        QTest::newRow("CR LF, mark, odd lines")
            << QByteArray("\xEF\xBB\xBF; x\r\n[MENU]\r\n  t = 5 \r\nq\xFF\r\n[Main]\r\n");
    }
    void batchWritesAsOneAtATime() {
        QFETCH(QByteArray, before);
        // The order matters: New is appended as 12 and later replaced by 19 under another spelling
        // of the section, and Fresh is created by one entry and extended by another. So later
        // entries must see the result of earlier ones. Two of the twelve are refused, the section
        // with a bracket and the value with a line break.
        const QList<IniStore::Write> writes = {
            {"Main", "A", "10"},   {"Menu", "T", "11"},   {"Main", "New", "12"},
            {"Main", "B", "13"},   {"Bad]", "X", "14"},   {"Tray", "Min", "15"},
            {"Fresh", "K", "16"},  {"Menu", "U", "17"},   {"Fresh", "L", "18"},
            {"main", "New", "19"}, {"Main", "C", "a\nb"}, {"Main", "Last", "20"},
        };
        const QString one = m_dir.filePath(QStringLiteral("one.ini"));
        // The guard removes the file even when a failed check returns from the slot early.
        const auto removeOne = qScopeGuard([&one] { QFile::remove(one); });
        if (!before.isEmpty()) {
            writeBytes(iniPath(), before);
            writeBytes(one, before);
        }
        // A new store for each write means that nothing is carried over in memory between them.
        // The results are ignored because two of these writes are meant to be refused.
        for (const IniStore::Write &w : writes)
            IniStore(one).setValue(w.section, w.key, w.value);
        IniStore store(iniPath());
        // Starting at -1 shows whether setValues() fills it in at all.
        int refused = -1;
        QVERIFY(!store.setValues(writes, &refused));
        // This is a number of refused entries, not a position: the first refused entry has index
        // 4.
        QCOMPARE(refused, 2);
        QCOMPARE(readBytes(iniPath()), readBytes(one));
        // The store's own view of the file after its write is the file's.
        for (const IniStore::Write &w : writes)
            QCOMPARE(store.value(w.section, w.key), IniStore(one).value(w.section, w.key));
    }

    // The store reads the file once, but a change made by someone else is still seen.
    void changeByAnotherWriterIsSeen() {
        writeBytes(iniPath(), "[Main]\nA=1\n");
        IniStore store(iniPath());
        QCOMPARE(store.value(u"Main", u"A"), std::optional<QString>(QStringLiteral("1")));
        // The new text is also one byte longer, so the change shows in the file's size even if
        // both writes get the same time stamp.
        writeBytes(iniPath(), "[Main]\nA=22\n");
        QCOMPARE(store.value(u"Main", u"A"), std::optional<QString>(QStringLiteral("22")));
        // A second store adds B without the first one knowing. The next write through the first
        // store must start from the file as it is now; starting from its remembered text would
        // drop B=3.
        IniStore(iniPath()).setValue(u"Main", u"B", QStringLiteral("3"));
        QVERIFY(store.setValue(u"Main", u"A", QStringLiteral("4")));
        QCOMPARE(readBytes(iniPath()), QByteArray("[Main]\nA=4\nB=3\n"));
        QFile::remove(iniPath());
        // Once the file is gone, the remembered text must not answer for it.
        QCOMPARE(store.value(u"Main", u"A"), std::nullopt);
    }

    void writeCreatesTheFile() {
        IniStore store(iniPath());
        QVERIFY(store.setValue(u"Main", u"Width", QStringLiteral("800")));
        QVERIFY(store.setValue(u"Main", u"Height", QStringLiteral("600")));
        QVERIFY(store.setValue(u"Menu", u"Table", QStringLiteral("2")));
        // The second write of Width replaces the first line in place, so it still stands above
        // Height.
        QVERIFY(store.setValue(u"Main", u"Width", QStringLiteral("900")));
        QCOMPARE(readBytes(iniPath()),
                 QByteArray("[Main]\nWidth=900\nHeight=600\n[Menu]\nTable=2\n"));
    }

    void writeThatWouldBreakLinesIsRefused_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Written as it is, this value would add a line of its own that reads back as a section
        // header.
        QTest::newRow("line break in value") << "Main"
                                             << "A"
                                             << "1\n[Evil]";
        QTest::newRow("CR in value") << "Main"
                                     << "A"
                                     << "1\r2";
        QTest::newRow("line break in key") << "Main"
                                           << "A\nB"
                                           << "1";
        // The line would be "A=B=1", which reads back as key A with the value "B=1", because the
        // first equals sign splits it.
        QTest::newRow("equals sign in key") << "Main"
                                            << "A=B"
                                            << "1";
        QTest::newRow("bracket in section") << "Ma]in"
                                            << "A"
                                            << "1";
        // The key is a blank, not an empty string: names are trimmed on reading, so nothing would
        // be left to find it by.
        QTest::newRow("empty key") << "Main"
                                   << " "
                                   << "1";
        QTest::newRow("empty section") << ""
                                       << "A"
                                       << "1";
    }
    void writeThatWouldBreakLinesIsRefused() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QByteArray before("[Main]\nA=0\n");
        writeBytes(iniPath(), before);
        QVERIFY(!IniStore(iniPath()).setValue(section, key, value));
        QCOMPARE(readBytes(iniPath()), before);
    }

    // Runs as root in the test environment, so permission bits cannot make a path
    // unwritable: a regular file where the folder should be, or a folder where the file
    // should be, can.
    void failedWriteChangesNothing() {
        const QString notAFolder = m_dir.filePath(QStringLiteral("plainfile"));
        writeBytes(notAFolder, "keep");
        IniStore underFile(notAFolder + QStringLiteral("/vorkel.ini"));
        QVERIFY(!underFile.setValue(u"Main", u"Width", QStringLiteral("1")));
        // The failed value must not stay in the store's memory and be returned as though it had
        // been saved.
        QCOMPARE(underFile.value(u"Main", u"Width"), std::nullopt);
        QCOMPARE(readBytes(notAFolder), QByteArray("keep"));

        const QString folder = m_dir.filePath(QStringLiteral("iniIsAFolder"));
        // The inner folder gives the target some content, so the check below can tell that the
        // failed write neither removed nor replaced it.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/inside")));
        IniStore atFolder(folder);
        QVERIFY(!atFolder.setValue(u"Main", u"Width", QStringLiteral("1")));
        QCOMPARE(atFolder.value(u"Main", u"Width"), std::nullopt);
        QVERIFY(QFileInfo(folder + QStringLiteral("/inside")).isDir());

        // No temporary file is left beside the target.
        const QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
        // The listing covers files only, so iniIsAFolder does not appear in it. It expects init()
        // to have removed the INI file and earlier slots to have left no other files.
        QCOMPARE(left, QStringList{QStringLiteral("plainfile")});
    }

    // A write cut short (here by a file size limit, as a full disk would) must leave the
    // old file whole rather than truncated.
    void writeCutShortKeepsTheOldFile() {
        const QByteArray before("[Main]\nWidth=1\nHeight=2\n");
        writeBytes(iniPath(), before);
        // It starts as true so that the check below passes only if setValue() itself reports
        // failure.
        bool written = true;
        {
            // The limit lies between the two sizes: the old text has 24 bytes, and the new one
            // would have 123, with a Width line of 107. The inner braces end the limit's life
            // before the checks run.
            FileSizeLimit limit(48);
            QVERIFY(limit.ok());
            written = IniStore(iniPath()).setValue(u"Main", u"Width", QString(100, u'9'));
        }

        QVERIFY(!written);
        QCOMPARE(readBytes(iniPath()), before);
        // The pattern also matches names that continue after vorkel.ini, while files left by other
        // slots, such as plainfile, do not disturb it.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("vorkel.ini*")}, QDir::Files),
                 QStringList{QStringLiteral("vorkel.ini")}); // no temporary file left
    }

    void parseInt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("expected");
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("positive") << "800" << true << 800;
        QTest::newRow("negative") << "-1200" << true << -1200;
        QTest::newRow("plus sign") << "+5" << true << 5;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("int max") << "2147483647" << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit in an int, and the minus sign
        // is applied only after the literal has been read.
        QTest::newRow("int min") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("fraction") << "1.5" << false << 0;
        QTest::newRow("trailing letters") << "12abc" << false << 0;
        // parseInt() does not trim. Blanks around a value in the file do no harm because the store
        // has already removed them.
        QTest::newRow("leading blank") << " 3" << false << 0;
        QTest::newRow("trailing blank") << "3 " << false << 0;
        QTest::newRow("hex") << "0x10" << false << 0;
        QTest::newRow("two signs") << "--1" << false << 0;
        QTest::newRow("thousands separator") << "1,000" << false << 0;
        // One past the largest int must be refused rather than wrapped or clamped; the row below
        // does the same at the lower end.
        QTest::newRow("above int range") << "2147483648" << false << 0;
        QTest::newRow("below int range") << "-2147483649" << false << 0;
        // These are Arabic-Indic digits, which Unicode classes as decimal digits; only ASCII
        // digits count here.
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("١٢") << false << 0;
    }
    void parseInt() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, expected);
        const std::optional<int> v = app::parseInt(text);
        QCOMPARE(v.has_value(), valid);
        if (valid)
            QCOMPARE(*v, expected);
    }
};

// This main() creates a QCoreApplication, so the test needs no display. The moc include after it
// is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestIniStore)
#include "tst_inistore.moc"
