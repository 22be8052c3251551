// Recoding and case change: the byte tables as published, round trips that must restore
// every character, Ё and ё in the KOI directions, characters Windows-1251 lacks, and the
// one-for-one case rule.

#include "base/cp1251.h"
#include "tools/casechange.h"
#include "tools/recoding.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace tools;

Q_DECLARE_METATYPE(tools::Recoding)

namespace {

QString recoded(Recoding r, QString text) {
    recodeText(text, r);
    return text;
}

// Every character Windows-1251 holds, from 0x20 up (the pass never hands over less).
QString allCp1251() {
    QString s;
    for (int b = 0x20; b < 256; ++b)
        s.append(QChar(base::cp1251ToUnicode(static_cast<unsigned char>(b))));
    return s;
}

const QString kRussian = u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"_s;
const QString kAscii = u"Hello, World! 0123456789 ~`@#$%^&*()_+-=[]{};:'\"<>,./?|\\"_s;

} // namespace

class TstRecoding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void examples_data();
    void examples();
    void roundTrips_data();
    void roundTrips();
    void koiTablesAreInverse();
    void yoInKoiDirections();
    void everyByteSurvives();
    void unrepresentableCharactersStay();
    void directionsInDialogOrder();
    void caseRule_data();
    void caseRule();
    void helpShowsWhatEachDirectionDoes();
};

void TstRecoding::examples_data() {
    QTest::addColumn<Recoding>("recoding");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("win-dos") << Recoding::WinToDos << u"Привет"_s << u"ЏаЁўҐв"_s;
    QTest::newRow("dos-win") << Recoding::DosToWin << u"ЏаЁўҐв"_s << u"Привет"_s;
    QTest::newRow("win-koi") << Recoding::WinToKoi << u"Привет"_s << u"рТЙЧЕФ"_s;
    QTest::newRow("win-dos Ё ё") << Recoding::WinToDos << u"Ёё"_s << u"рс"_s;
    // § ¶ • become control codes 0x15 0x14 0x07.
    QTest::newRow("win-dos controls") << Recoding::WinToDos << u"§¶•"_s << u"\x15\x14\x07"_s;
    // "Win -> DOS" gives Ш the byte 0x98, undefined in Windows-1251: U+0098, and back.
    QTest::newRow("win-dos Ш") << Recoding::WinToDos << u"Ш"_s << u"\u0098"_s;
    QTest::newRow("dos-win 0x98") << Recoding::DosToWin << u"\u0098"_s << u"Ш"_s;
    QTest::newRow("ascii kept") << Recoding::KoiToDos << kAscii << kAscii;
}

void TstRecoding::examples() {
    QFETCH(Recoding, recoding);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QCOMPARE(recoded(recoding, from), to);
}

void TstRecoding::roundTrips_data() {
    QTest::addColumn<Recoding>("there");
    QTest::addColumn<Recoding>("back");
    QTest::addColumn<QString>("text");
    const QString letters = kRussian + kAscii;
    QTest::newRow("win-dos-win") << Recoding::WinToDos << Recoding::DosToWin << letters;
    QTest::newRow("win-koi-win") << Recoding::WinToKoi << Recoding::KoiToWin << letters;
    QTest::newRow("koi-win-koi") << Recoding::KoiToWin << Recoding::WinToKoi << allCp1251();
    QTest::newRow("win-koi-win all") << Recoding::WinToKoi << Recoding::KoiToWin << allCp1251();
    QTest::newRow("dos-koi-dos") << Recoding::DosToKoi << Recoding::KoiToDos << allCp1251();
    QTest::newRow("koi-dos-koi") << Recoding::KoiToDos << Recoding::DosToKoi << allCp1251();
}

void TstRecoding::roundTrips() {
    QFETCH(Recoding, there);
    QFETCH(Recoding, back);
    QFETCH(QString, text);
    QCOMPARE(recoded(back, recoded(there, text)), text);
}

void TstRecoding::koiTablesAreInverse() {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        QCOMPARE(recodeByte(Recoding::KoiToDos, recodeByte(Recoding::DosToKoi, byte)), byte);
        QCOMPARE(recodeByte(Recoding::KoiToWin, recodeByte(Recoding::WinToKoi, byte)), byte);
    }
    QCOMPARE(recodeBytes(Recoding::DosToKoi, "\x80\xAF\xF2 a"), QByteArray("\xE1\xD0\x99 a"));
}

void TstRecoding::yoInKoiDirections() {
    // Ё and ё have KOI8-R codes B3 and A3; the Windows-1251 characters at B3 and A3 take
    // Ё's and ё's codes in exchange, so nothing is merged.
    QCOMPARE(recodeByte(Recoding::WinToKoi, 0xA8), 0xB3);
    QCOMPARE(recodeByte(Recoding::WinToKoi, 0xB8), 0xA3);
    QCOMPARE(recodeByte(Recoding::KoiToWin, 0xB3), 0xA8);
    QCOMPARE(recodeByte(Recoding::KoiToWin, 0xA3), 0xB8);
    QCOMPARE(recodeByte(Recoding::WinToKoi, 0xB3), 0xA8);
    QCOMPARE(recoded(Recoding::WinToKoi, u"ёж"_s), u"\u0408Ц"_s); // A3 is Ј, D6 is Ц
    // Bytes 80..BF other than those four stay put.
    QCOMPARE(recodeByte(Recoding::WinToKoi, 0x9A), 0x9A);
    QCOMPARE(recodeByte(Recoding::KoiToWin, 0xBF), 0xBF);
}

void TstRecoding::everyByteSurvives() {
    // Each byte value is a distinct character and comes back as the same byte.
    for (int b = 0; b < 256; ++b) {
        const char16_t c = base::cp1251ToUnicode(static_cast<unsigned char>(b));
        QCOMPARE(base::unicodeToCp1251(c), b);
    }
}

void TstRecoding::unrepresentableCharactersStay() {
    const QString foreign = u"中ä€😀"_s; // € is 0x88 in Windows-1251 and recodes
    for (const RecodingInfo &info : kRecodings) {
        const QString out = recoded(info.id, foreign);
        QCOMPARE(out.left(2), foreign.left(2));
        QCOMPARE(out.mid(3), foreign.mid(3));
    }
    QCOMPARE(recoded(Recoding::WinToDos, u"€"_s), u"?"_s);
}

void TstRecoding::directionsInDialogOrder() {
    const char *captions[] = {"Win -> DOS", "Win -> Koi", "DOS -> Win",
                              "DOS -> Koi", "Koi -> Win", "Koi -> DOS"};
    for (int i = 0; i < kRecodingCount; ++i) {
        QCOMPARE(kRecodings[i].caption, captions[i]);
        QCOMPARE(recodingFromIndex(i), kRecodings[i].id);
        QCOMPARE(recodingFromName(QString::fromLatin1(kRecodings[i].name)), kRecodings[i].id);
    }
    QVERIFY(!recodingFromIndex(-1));
    QVERIFY(!recodingFromIndex(6));
    QVERIFY(!recodingFromName(std::u16string_view(u"win-utf")));
    QCOMPARE(recodingFromName(std::u16string_view(u"KOI-Win")), Recoding::KoiToWin);
    QVERIFY(!recodingFromName(std::u16string_view(u"koi-wi")));
}

void TstRecoding::caseRule_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("upper") << 0 << u"ёжик Hello ß 1,2"_s << u"ЁЖИК HELLO ß 1,2"_s;
    QTest::newRow("lower") << 1 << u"ЁЖИК HELLO Ω"_s << u"ёжик hello ω"_s;
    QTest::newRow("none selected is lower") << -1 << u"ЩУКА"_s << u"щука"_s;
    // A surrogate pair is two code units that keep their value; the length never changes.
    QTest::newRow("surrogates kept") << 0 << u"𐐨a"_s << u"𐐨A"_s;
}

void TstRecoding::caseRule() {
    QFETCH(int, index);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QString text = from;
    changeCase(text, caseFromIndex(index));
    QCOMPARE(text, to);
}

// The help page's examples of what each direction does to signs (its table of signs) are
// what the recoding does, and the table covers every direction.
void TstRecoding::helpShowsWhatEachDirectionDoes() {
    QFile page(QStringLiteral(VORKEL_SOURCE_DIR "/docs/help.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    const QRegularExpression row(QStringLiteral("<tr data-recoding=\"([a-z-]+)\">(.*?)</tr>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression example(
        QStringLiteral("<code>([^<]+)</code>&nbsp;→&nbsp;<code>([^<]+)</code>"));
    const auto unescape = [](QString text) {
        return text.replace(u"&lt;"_s, u"<"_s)
            .replace(u"&gt;"_s, u">"_s)
            .replace(u"&amp;"_s, u"&"_s);
    };
    QSet<QString> covered;
    for (const QRegularExpressionMatch &r : row.globalMatch(html)) {
        const QString name = r.captured(1);
        const auto info =
            std::find_if(kRecodings.begin(), kRecodings.end(),
                         [&](const RecodingInfo &i) { return QLatin1String(i.name) == name; });
        QVERIFY2(info != kRecodings.end(), qPrintable(name));
        int examples = 0;
        for (const QRegularExpressionMatch &e : example.globalMatch(r.captured(2))) {
            const QString from = unescape(e.captured(1)), to = unescape(e.captured(2));
            QVERIFY2(recoded(info->id, from) == to,
                     qPrintable(name + u": "_s + from + u" gives "_s + recoded(info->id, from)));
            ++examples;
        }
        QVERIFY2(examples > 0, qPrintable(name));
        covered.insert(name);
    }
    QCOMPARE(covered.size(), kRecodingCount);
}

QTEST_GUILESS_MAIN(TstRecoding)
#include "tst_recoding.moc"
