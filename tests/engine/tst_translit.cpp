// The transliteration rules of both directions over whole words, and the user tables
// with their slots and defaults.

#include "engine/translit.h"
#include "engine/usertables.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace engine;

// Checks the transliteration rules at three levels: whole texts through transliterate(), single
// rule calls that return a RuleResult, and the user tables behind Table::User. The table-driven
// tests pair an input with its expected text, and roundTrip() feeds the Latin result back through
// the same table. Slot numbers tie a letter to its user table entry, so letterSlots() pins the
// numbering that the setter and reset tests rely on. A test that needs a UserTables object builds
// its own, so edits never carry over from one test to another.
Q_DECLARE_METATYPE(engine::Direction)
Q_DECLARE_METATYPE(engine::Table)

class TstTranslit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs these by name: words_data() fills the rows first, then words() runs once for
    // each row. Renaming one without the other breaks the link.
    void words_data();
    void words();
    void roundTrip_data();
    void roundTrip();
    void userTableEntries();
    void letterSlots_data();
    void letterSlots();
    void defaultsAndReset();
    void lookAheadStopsAtEnd();
};

void TstTranslit::words_data() {
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<Table>("table");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    const auto L = Direction::ToLatin;
    const auto C = Direction::ToCyrillic;
    const auto G = Table::Gost;
    const auto A = Table::Anglo;
    const auto U = Table::User;
    struct Row {
        const char *name;
        Direction d;
        Table t;
        const char16_t *in, *out;
    };
    // Going to Latin, letters are converted one by one, so Щ gives "Shh" even among capitals: ЩУКА
    // becomes "ShhUKA". Going to Cyrillic, the longest group wins and its first letter sets the
    // case: "shhh" is shh + h, "щх", while "sH" gives "ш". The user table has no groups, so "shh"
    // there is "схх".
    const Row rows[] = {
        {"gost Щука", L, G, u"Щука", u"Shhuka"},
        {"gost ЩУКА", L, G, u"ЩУКА", u"ShhUKA"},
        {"gost Ёж Эхо Йод Хлеб", L, G, u"Ёж Эхо Йод Хлеб", u"Jozh Ehkho Jjod Khleb"},
        {"gost hard sign", L, G, u"Съезд СЪЕЗД", u"S\"ezd S\"EZD"},
        {"gost soft sign", L, G, u"Вьюга ВЬЮГА", u"V'juga V'JuGA"},
        {"gost all small", L, G, u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
         u"abvgdejozhzijjklmnoprstufkhcchshshh\"y'ehjuja"},
        {"anglo Ёж Еж", L, A, u"Ёж Еж", u"Ezh Ezh"},
        {"anglo Хлеб Щи Йод Эхо", L, A, u"Хлеб Щи Йод Эхо", u"Hleb Schi Jod `Eho"},
        {"anglo signs", L, A, u"ВЬЮГА Вьюга СЪЕЗД съезд", u"V''YuGA V'yuga S``EZD s`ezd"},
        {"anglo all capitals", L, A, u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
         u"ABVGDEEZhZIJKLMNOPRSTUFHCChShSch``Y''`EYuYa"},
        {"other characters stay", L, A, u"Їжак ЄІЎ ѐ 12,\t!Q\r", u"Їzhak ЄІЎ ѐ 12,\t!Q\r"},
        {"user defaults", L, U, u"Жук Фя", u"}|{yk O|O9I"},
        {"gost Shhuka SHHUKA", C, G, u"Shhuka SHHUKA", u"Щука ЩУКА"},
        {"gost shchuka", C, G, u"shchuka", u"шчука"},
        {"gost words", C, G, u"Zhuk jozh Jjod ehkho Chekhov Moskva",
         u"Жук ёж Йод эхо Чехов Москва"},
        {"gost Jazz", C, G, u"Jazz JAZZ jAZZ Yama", u"Язз ЯЗЗ яЗЗ Ыама"},
        {"gost shhh sshh", C, G, u"shhh sshh", u"щх сщ"},
        {"gost ends in sh", C, G, u"sh", u"ш"},
        {"gost ends in s", C, G, u"s", u"с"},
        {"gost SH sH", C, G, u"SH sH", u"Ш ш"},
        {"gost sch", C, G, u"sch", u"сч"},
        {"gost marks", C, G, u"s\"ezd mat' a`b", u"съезд мать а`б"},
        {"gost Q X W", C, G, u"quest Xerox W", u"кууест Иксероикс В"},
        {"anglo Schuka shema Yama", C, A, u"Schuka shema Yama", u"Щука шема Яма"},
        {"anglo signs", C, A, u"V''YuGA V'yuga", u"ВЬЮГА Вьюга"},
        {"anglo grave", C, A, u"`Eho `eho `` `", u"Эхо эхо Ъ ъ"},
        {"anglo no kh", C, A, u"Chekhov Kheb", u"Чекхов Кхеб"},
        {"anglo sc at end", C, A, u"sc", u"сц"},
        {"anglo sch", C, A, u"sch SCH", u"щ Щ"},
        {"anglo quote stays", C, A, u"a\"b", u"а\"б"},
        {"anglo Q X", C, A, u"quest Xerox", u"кууест Иксероикс"},
        {"cyrillic and digits stay", C, A, u"Дом 42, №7!", u"Дом 42, №7!"},
        {"user no groups", C, U, u"Jazz shh Xy", u"Джазз схх Ксй"},
    };
    // fromUtf16() without a length stops at the first zero unit, so a row's text cannot contain
    // U+0000.
    for (const Row &r : rows) {
        QTest::newRow(r.name) << r.d << r.t << QString::fromUtf16(r.in)
                              << QString::fromUtf16(r.out);
    }
}

void TstTranslit::words() {
    QFETCH(Direction, direction);
    QFETCH(Table, table);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // A newly built object holds the default entries, which the "user" rows expect.
    const UserTables tables;
    QCOMPARE(transliterate(input, direction, table, tables), expected);
}

// Whole words can read back differently where two neighbours join into a third letter.
void TstTranslit::roundTrip_data() {
    QTest::addColumn<Table>("table");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("readBack");
    // с and х become "s" and "h", which read back as the single group "sh", ш. In the next row ъ
    // and е become "`e", which is also how э is written.
    QTest::newRow("anglo схема") << Table::Anglo << u"схема"_s << u"шема"_s;
    QTest::newRow("anglo съезд") << Table::Anglo << u"съезд"_s << u"сэзд"_s;
    // This table writes both Ё and Е as "E", so the dots cannot come back.
    QTest::newRow("anglo Ёлка") << Table::Anglo << u"Ёлка"_s << u"Елка"_s;
    QTest::newRow("gost схема") << Table::Gost << u"схема"_s << u"схема"_s;
    QTest::newRow("gost съезд") << Table::Gost << u"съезд"_s << u"съезд"_s;
    // The marks \" and ' have no case, so capital signs return as small ones.
    QTest::newRow("gost ЪЬ") << Table::Gost << u"ЪЬ"_s << u"ъь"_s;
    QTest::newRow("gost Щёткой") << Table::Gost << u"Щёткой"_s << u"Щёткой"_s;
}

void TstTranslit::roundTrip() {
    QFETCH(Table, table);
    QFETCH(QString, russian);
    QFETCH(QString, readBack);
    const UserTables tables;
    const QString latin = transliterate(russian, Direction::ToLatin, table, tables);
    QCOMPARE(transliterate(latin, Direction::ToCyrillic, table, tables), readBack);
}

void TstTranslit::userTableEntries() {
    UserTables tables;
    // Entries are not converted again: the а inside "<а>" survives, and "баба Ж" loses both б and
    // becomes "<а><а> }|{".
    tables.setRt(UserTables::rtSlot(u'б'), QString()); // empty entry deletes the letter
    tables.setRt(UserTables::rtSlot(u'а'), u"<а>"_s);  // entries are used as stored
    tables.setTr(UserTables::trSlot(u'b'), QString());
    tables.setTr(UserTables::trSlot(u'A'), u"ААА"_s);
    QCOMPARE(transliterate(u"баба Ж", Direction::ToLatin, Table::User, tables), u"<а><а> }|{"_s);
    QCOMPARE(transliterate(u"Abba c", Direction::ToCyrillic, Table::User, tables), u"АААа ц"_s);
    // An empty replacement with replace set means deletion. With replace unset the character
    // stays, and replacement holds just a space, so replace has to be checked first.
    const RuleResult r = rtRuleUser(u"б", 0, tables);
    QVERIFY(r.replace);
    QVERIFY(r.replacement.isEmpty());
    const RuleResult kept = trRuleGost(u"1", 0);
    QVERIFY(!kept.replace);
    QCOMPARE(kept.replacement, u" ");
    QCOMPARE(kept.extra, 0);
}

void TstTranslit::letterSlots_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("entry");
    // Slots count from 1 in alphabet order, capital before small: the n-th letter has 2n-1 and 2n.
    // Ж is the 8th letter, so 15; V is the 22nd Latin letter, so 43. Ё takes its alphabet place
    // after Е, although its code lies outside the А to я range. Slot 0 means the character has no
    // entry.
    QTest::newRow("А") << u"А"_s << 1 << u"A"_s;
    QTest::newRow("е") << u"е"_s << 12 << u"e"_s;
    QTest::newRow("Ё") << u"Ё"_s << 13 << u"E"_s;
    QTest::newRow("ё") << u"ё"_s << 14 << u"e"_s;
    QTest::newRow("Ж") << u"Ж"_s << 15 << u"}|{"_s;
    QTest::newRow("Ш") << u"Ш"_s << 51 << u"LLI"_s;
    QTest::newRow("Я") << u"Я"_s << 65 << u"9I"_s;
    QTest::newRow("я") << u"я"_s << 66 << u"9I"_s;
    QTest::newRow("A") << u"A"_s << 1 << u"А"_s;
    QTest::newRow("V") << u"V"_s << 43 << u"В"_s;
    QTest::newRow("v") << u"v"_s << 44 << u"в"_s;
    QTest::newRow("W") << u"W"_s << 45 << u"В"_s;
    QTest::newRow("w") << u"w"_s << 46 << u"в"_s;
    QTest::newRow("z") << u"z"_s << 52 << u"з"_s;
    QTest::newRow("Ї none") << u"Ї"_s << 0 << QString();
    QTest::newRow("@ none") << u"@"_s << 0 << QString();
}

void TstTranslit::letterSlots() {
    QFETCH(QString, letter);
    QFETCH(int, slot);
    QFETCH(QString, entry);
    const char16_t c = letter.at(0).unicode();
    // Cyrillic А and Latin A look alike in the rows; the code decides which table is asked.
    const bool latin = c < 0x80;
    QCOMPARE(latin ? UserTables::trSlot(c) : UserTables::rtSlot(c), slot);
    // Slot 0 is no valid index, so no entry is looked up for it.
    if (slot) {
        const UserTables tables;
        QCOMPARE(latin ? tables.tr(slot) : tables.rt(slot), entry);
    }
}

void TstTranslit::defaultsAndReset() {
    UserTables tables;
    // Every slot is overwritten first, so a default found later must come from the reset. Slots
    // run from 1 up to and including the size.
    for (int s = 1; s <= UserTables::kTrSize; ++s)
        tables.setTr(s, u"x"_s);
    for (int s = 1; s <= UserTables::kRtSize; ++s)
        tables.setRt(s, u"y"_s);
    tables.restoreToCyrillicDefaults();
    // Slot 19 is J, the 10th letter (2*10-1), and 48 is small x, the 24th (2*24).
    QCOMPARE(tables.tr(19), u"Дж"_s);
    QCOMPARE(tables.tr(48), u"кс"_s);
    QCOMPARE(tables.rt(1), u"y"_s); // the other table is left alone
    tables.restoreToLatinDefaults();
    QCOMPARE(tables.rt(43), u"O|O"_s);
    QCOMPARE(tables.rt(64), u"I-o"_s);
    // One edit in each table shows that restoreAllDefaults() covers both; the loops then compare
    // every slot with an unedited object.
    tables.setTr(1, u"x"_s);
    tables.setRt(1, u"y"_s);
    tables.restoreAllDefaults();
    const UserTables fresh;
    for (int s = 1; s <= UserTables::kTrSize; ++s)
        QCOMPARE(tables.tr(s), fresh.tr(s));
    for (int s = 1; s <= UserTables::kRtSize; ++s)
        QCOMPARE(tables.rt(s), fresh.rt(s));
}

// The look-ahead never reads past the end of the text it is given.
void TstTranslit::lookAheadStopsAtEnd() {
    const QString text = u"shh"_s;
    // The view ends after "sh", but the third letter still follows in memory. A read past the end
    // would find "shh" and give щ. The extra field counts the characters used beyond the first: 1
    // for "sh", 2 for "shh".
    const RuleResult pair = trRuleGost(QStringView(text).left(2), 0);
    QCOMPARE(pair.replacement, u"ш");
    QCOMPARE(pair.extra, 1);
    const RuleResult triple = trRuleGost(text, 0);
    QCOMPARE(triple.replacement, u"щ");
    QCOMPARE(triple.extra, 2);
    // "sc" alone is no group, so only the s is used; seeing the h beyond the view would make it щ.
    const RuleResult sc = trRuleAnglo(QStringView(u"sch").left(2), 0);
    QCOMPARE(sc.replacement, u"с");
    QCOMPARE(sc.extra, 0);
}

// This main creates no application object. The moc file is included below because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_APPLESS_MAIN(TstTranslit)
#include "tst_translit.moc"
