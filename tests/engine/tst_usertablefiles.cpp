// The user table files: reading lines in every accepted encoding and line ending, the
// exact line count, the written bytes, moving an invalid file aside, leaving an unreadable
// one alone, and saving atomically.

#include "common/testfiles.h"
#include "engine/usertablefiles.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace engine;
using testing::readBytes;
using testing::writeBytes;

namespace {

QStringList trDefaults() {
    QStringList out;
    for (int s = 1; s <= UserTables::kTrSize; ++s)
        out.append(UserTables::trDefault(s));
    return out;
}

} // namespace

class TstUserTableFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lines_data();
    void lines();
    void undecodable_data();
    void undecodable();
    void writtenBytes();
    void loadValidAndMissing();
    void invalidFileMovedAside_data();
    void invalidFileMovedAside();
    void invalidFileThatCannotMove();
    void unreadableFileLeftAlone();
    void secondMarkIsAnEntry();
    void saveOnlyChanged();
};

void TstUserTableFiles::lines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    const QByteArray bom("\xFF\xFE", 2);
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("bom only") << bom << QStringList();
    QTest::newRow("no final terminator")
        << bom + testing::utf16Bytes(u"а\r\nб"_s, false) << QStringList{u"а"_s, u"б"_s};
    QTest::newRow("final CR LF starts no line")
        << bom + testing::utf16Bytes(u"а\r\nб\r\n"_s, false) << QStringList{u"а"_s, u"б"_s};
    QTest::newRow("blank line after the last")
        << bom + testing::utf16Bytes(u"а\r\nб\r\n\r\n"_s, false)
        << QStringList{u"а"_s, u"б"_s, QString()};
    QTest::newRow("lone CR and LF, empty line") << bom + testing::utf16Bytes(u"а\rб\n\nв"_s, false)
                                                << QStringList{u"а"_s, u"б"_s, QString(), u"в"_s};
    QTest::newRow("no bom is UTF-16LE")
        << testing::utf16Bytes(u"Дж\r\n"_s, false) << QStringList{u"Дж"_s};
    QTest::newRow("UTF-16BE") << QByteArray("\xFE\xFF\x04\x16\x00\x0D\x00\x0A", 8)
                              << QStringList{u"Ж"_s};
    QTest::newRow("UTF-8 bom") << QByteArray("\xEF\xBB\xBF}|{\r\nЖ")
                               << QStringList{u"}|{"_s, u"Ж"_s};
    // Only the first mark is taken off; a second U+FEFF belongs to the first entry.
    QTest::newRow("UTF-16LE, U+FEFF entry")
        << bom + testing::utf16Bytes(u"\uFEFFX\r\n"_s, false) << QStringList{u"\uFEFFX"_s};
    QTest::newRow("UTF-16BE, U+FEFF entry")
        << QByteArray("\xFE\xFF\xFE\xFF\x00X", 6) << QStringList{u"\uFEFFX"_s};
    QTest::newRow("UTF-8, U+FEFF entry")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFX") << QStringList{u"\uFEFFX"_s};
}

void TstUserTableFiles::lines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    const std::optional<QStringList> lines = tableFileLines(bytes);
    QVERIFY(lines);
    QCOMPARE(*lines, expected);
}

// Bytes that cannot be what the mark says are no table, rather than entries with U+FFFD.
void TstUserTableFiles::undecodable_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8 mark, Windows-1251 bytes") << QByteArray("\xEF\xBB\xBF\xC0\r\n\xE0\r\n");
    QTest::newRow("UTF-8 mark, cut sequence at the end") << QByteArray("\xEF\xBB\xBF"
                                                                       "a\r\n\xD0");
    QTest::newRow("UTF-16LE mark, odd byte count") << QByteArray("\xFF\xFE\x10\x04\x0D", 5);
    QTest::newRow("no mark, odd byte count") << QByteArray("\x10\x04\x0D", 3);
}

void TstUserTableFiles::undecodable() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!tableFileLines(bytes));
}

void TstUserTableFiles::writtenBytes() {
    const QByteArray tr = tableFileBytes(trDefaults());
    QCOMPARE(tr.size(), 326);
    QVERIFY(
        tr.startsWith(QByteArray("\xFF\xFE\x10\x04\x0D\x00\x0A\x00\x30\x04\x0D\x00\x0A\x00", 14)));
    QVERIFY(tr.endsWith(QByteArray("\x0D\x00\x0A\x00", 4)));
    QStringList rt;
    for (int s = 1; s <= UserTables::kRtSize; ++s)
        rt.append(UserTables::rtDefault(s));
    QCOMPARE(tableFileBytes(rt).size(), 466);
    QCOMPARE(tableFileLines(tr), std::optional<QStringList>(trDefaults()));
}

void TstUserTableFiles::loadValidAndMissing() {
    QTemporaryDir dir;
    QStringList entries = trDefaults();
    entries[2] = u"Бэ"_s;
    entries[4] = QString(); // an empty line is an empty entry
    QByteArray bytes = tableFileBytes(entries);
    bytes.chop(4); // the last line without CR LF still counts
    writeBytes(dir.filePath(kTrFileName), bytes);
    UserTables tables;
    const TableFilesLoaded loaded = loadUserTableFiles(dir.path() + u'/', tables);
    QVERIFY(loaded.tr);
    QVERIFY(!loaded.rt);
    QCOMPARE(tables.tr(3), u"Бэ"_s);
    QCOMPARE(tables.tr(5), QString());
    QCOMPARE(tables.tr(52), u"з"_s);
    QCOMPARE(tables.rt(15), u"}|{"_s);
    QCOMPARE(readBytes(dir.filePath(kTrFileName)), bytes); // loading never rewrites a file
    QVERIFY(!QFile::exists(dir.filePath(kRtFileName)));

    // Line 13 of rt_u.dat is the entry of Ё.
    QStringList rt;
    for (int s = 1; s <= UserTables::kRtSize; ++s)
        rt.append(UserTables::rtDefault(s));
    rt[12] = u"YO"_s;
    writeBytes(dir.filePath(kRtFileName), QByteArray("\xEF\xBB\xBF") + rt.join(u"\r\n").toUtf8());
    UserTables again;
    QVERIFY(loadUserTableFiles(dir.path(), again).rt);
    QCOMPARE(again.rt(UserTables::rtSlot(u'Ё')), u"YO"_s);
    QCOMPARE(again.rt(UserTables::rtSlot(u'Е')), u"E"_s);
}

void TstUserTableFiles::invalidFileMovedAside_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Entry 1 differs from its default: lines read before the file proved invalid must
    // not stay in the table.
    QStringList changed = trDefaults();
    changed[0] = u"Z"_s;
    const QByteArray written = tableFileBytes(changed);
    QTest::newRow("53 lines: extra CR LF") << written + QByteArray("\x0D\x00\x0A\x00", 4);
    QTest::newRow("53 lines") << written + testing::utf16Bytes(u"x\r\n"_s, false);
    QTest::newRow("51 lines") << tableFileBytes(changed.mid(0, 51));
    QTest::newRow("empty") << QByteArray();
    QByteArray cp1251("\xEF\xBB\xBF");
    for (int line = 0; line < 52; ++line)
        cp1251 += line == 0 ? QByteArray("Z\r\n") : QByteArray("\xC0\r\n");
    QTest::newRow("UTF-8 mark, 52 lines not UTF-8") << cp1251;
}

void TstUserTableFiles::invalidFileMovedAside() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    writeBytes(dir.filePath(kTrFileName), bytes);
    writeBytes(dir.filePath(u"tr_u.dat.bad"_s), "older");
    UserTables tables;
    QVERIFY(!loadUserTableFiles(dir.path(), tables).tr);
    QVERIFY(!QFile::exists(dir.filePath(kTrFileName)));
    QCOMPARE(readBytes(dir.filePath(u"tr_u.dat.bad"_s)), bytes);
    QCOMPARE(tables.tr(1), u"А"_s);
    QCOMPARE(tables.tr(2), u"а"_s);
}

// A file that cannot be read says nothing about its contents: it stays where it is, an
// older .bad stays too, and the table keeps its defaults for this run.
void TstUserTableFiles::unreadableFileLeftAlone() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"tr_u.dat/inside"_s));
    writeBytes(dir.filePath(u"tr_u.dat.bad"_s), "older");
    QStringList rt;
    for (int s = 1; s <= UserTables::kRtSize; ++s)
        rt.append(UserTables::rtDefault(s));
    rt[0] = u"A!"_s;
    writeBytes(dir.filePath(kRtFileName), tableFileBytes(rt));
    UserTables tables;
    tables.setTr(1, u"edited"_s);
    const TableFile file = readTableFile(dir.filePath(kTrFileName), UserTables::kTrSize);
    QCOMPARE(file.state, TableFile::State::Unreadable);
    QVERIFY(!file.problem.isEmpty());
    const TableFilesLoaded loaded = loadUserTableFiles(dir.path(), tables);
    QVERIFY(!loaded.tr);
    QVERIFY(loaded.rt); // the other table is still read
    QVERIFY(QFileInfo(dir.filePath(u"tr_u.dat/inside"_s)).isDir());
    QCOMPARE(readBytes(dir.filePath(u"tr_u.dat.bad"_s)), QByteArray("older"));
    QCOMPARE(tables.tr(1), u"edited"_s); // not touched: defaults at start-up stay defaults
    QCOMPARE(tables.rt(1), u"A!"_s);
}

// The fixture: a marked file whose first entry begins with U+FEFF.
void TstUserTableFiles::secondMarkIsAnEntry() {
    QTemporaryDir dir;
    QStringList entries = trDefaults();
    entries[0] = u"\uFEFFX"_s;
    writeBytes(dir.filePath(kTrFileName), tableFileBytes(entries));
    UserTables tables;
    QVERIFY(loadUserTableFiles(dir.path(), tables).tr);
    QCOMPARE(tables.tr(1), u"\uFEFFX"_s);
    QCOMPARE(tables.tr(2), u"а"_s);
}

// When the file cannot be moved aside, the table still gets its defaults back.
void TstUserTableFiles::invalidFileThatCannotMove() {
    QTemporaryDir dir;
    writeBytes(dir.filePath(kRtFileName), QByteArray("\xEF\xBB\xBFQ\r\nQ"));
    QVERIFY(QDir(dir.path()).mkpath(u"rt_u.dat.bad/busy"_s));
    UserTables tables;
    QVERIFY(!loadUserTableFiles(dir.path(), tables).rt);
    QCOMPARE(tables.rt(1), u"A"_s);
    QCOMPARE(tables.rt(2), u"a"_s);
}

void TstUserTableFiles::saveOnlyChanged() {
    QTemporaryDir dir;
    writeBytes(dir.filePath(kRtFileName), "keep me");
    UserTables tables;
    tables.setTr(1, u"Ä"_s);
    saveUserTableFiles(dir.path(), tables, true, false);
    QCOMPARE(readBytes(dir.filePath(kRtFileName)), QByteArray("keep me"));
    const QByteArray tr = readBytes(dir.filePath(kTrFileName));
    QCOMPARE(tr.size(), 326);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left
    UserTables loaded;
    QVERIFY(loadUserTableFiles(dir.path(), loaded).tr);
    QCOMPARE(loaded.tr(1), u"Ä"_s);

    // A directory that cannot take the file: nothing is written and nothing breaks.
    saveUserTableFiles(dir.filePath(u"missing/dir"_s), tables, true, true);
    QVERIFY(!QFile::exists(dir.filePath(u"missing/dir/tr_u.dat"_s)));
}

QTEST_APPLESS_MAIN(TstUserTableFiles)
#include "tst_usertablefiles.moc"
