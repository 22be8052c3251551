// Plain-text encodings: detection when a file is loaded, and writing that keeps
// every character and every byte value.

#include "base/cp1251.h"
#include "base/utf8.h"
#include "documents/textcodec.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>

using documents::Encoding;

// Drives the encoding functions of documents and base with literal bytes and checks the resulting
// text, encoding and fault offsets. Qt Test runs the private slots, and a slot with a _data
// partner runs once for each row that partner adds, fetching the columns by name. Loading is
// covered first, from marks and unmarked bytes to a UTF-8 mark over other bytes, then writing,
// where the output is decoded again. The last tests compare the UTF-8 check with hand-picked
// sequences and with Qt's own decoder. The slots share no members, so they can run alone or in any
// order.
class TestTextCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detect_data();
    void detect();
    void lyingUtf8MarkIsDropped_data();
    void lyingUtf8MarkIsDropped();
    void everyCp1251ByteSurvives();
    void encode_data();
    void encode();
    void utf16OddByteIsKeptVisible();
    void utf8Validation_data();
    void utf8Validation();
    void utf8ValidationAgreesWithDecoder();
};

void TestTextCodec::detect_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Encodings travel through the table as int and are compared as int, so a mismatch is printed
    // as two numbers.
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    // Neither an empty file nor pure ASCII holds anything that tells UTF-8 from Windows-1251, and
    // both must come out as Ansi.
    QTest::newRow("empty") << QByteArray() << int(Encoding::Ansi) << QString();
    QTest::newRow("ascii") << QByteArray("abc\r\n") << int(Encoding::Ansi) << "abc\r\n";
    QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBF\xD0\xAF") << int(Encoding::Utf8Bom)
                              << QStringLiteral("Я");
    // Only one mark is taken off. The second EF BB BF is ordinary text and must survive as U+FEFF.
    QTest::newRow("utf8 bom, then U+FEFF as text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xD0\xAF") << int(Encoding::Utf8Bom)
        << QStringLiteral("\uFEFFЯ");
    QTest::newRow("utf8 bom only")
        << QByteArray("\xEF\xBB\xBF") << int(Encoding::Utf8Bom) << QString();
    // The letter is U+042F, so its low byte 2F comes first here and its high byte 04 first in the
    // big-endian row.
    QTest::newRow("utf16le") << QByteArray("\xFF\xFE\x2F\x04", 4) << int(Encoding::Utf16LE)
                             << QStringLiteral("Я");
    QTest::newRow("utf16be") << QByteArray("\xFE\xFF\x04\x2F", 4) << int(Encoding::Utf16BE)
                             << QStringLiteral("Я");
    QTest::newRow("utf8 without bom")
        << QByteArray("\xD0\xAF\xD1\x8F") << int(Encoding::Utf8) << QStringLiteral("Яя");
    // DF could open a two-byte UTF-8 sequence, but FF cannot continue one, so both bytes are read
    // as Windows-1251 letters.
    QTest::newRow("cp1251") << QByteArray("\xDF\xFF") << int(Encoding::Ansi)
                            << QStringLiteral("Яя");
    // Valid-looking lead byte cut off at the end: not UTF-8, so read as Windows-1251.
    QTest::newRow("truncated utf8")
        << QByteArray("\xD0") << int(Encoding::Ansi) << QStringLiteral("Р");
    // C0 AF would spell U+002F in two bytes where one is enough. UTF-8 forbids such long forms, so
    // the bytes count as two Windows-1251 letters.
    QTest::newRow("overlong utf8")
        << QByteArray("\xC0\xAF") << int(Encoding::Ansi) << QStringLiteral("АЇ");
    // ED A0 80 would decode to U+D800, half of a surrogate pair, which UTF-8 may not carry.
    QTest::newRow("utf8 surrogate")
        << QByteArray("\xED\xA0\x80") << int(Encoding::Ansi) << QStringLiteral("н\u00A0Ђ");
}

void TestTextCodec::detect() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    const documents::DecodedText decoded = documents::decodeText(bytes);
    QCOMPARE(int(decoded.encoding), encoding);
    QCOMPARE(decoded.text, text);
}

// A UTF-8 mark over bytes that are not UTF-8 (added by a program that never decoded the
// text): the mark is dropped and the text read as Windows-1251 instead of every letter
// becoming a replacement character; the first byte that is not UTF-8 is named.
void TestTextCodec::lyingUtf8MarkIsDropped_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Offsets count from the first byte of the file, the three mark bytes included. In the last
    // row the phrase takes 22 bytes (ten two-byte letters and two spaces), so the fault lies at 3
    // + 3 * 22 = 69.
    QTest::addColumn<qsizetype>("notUtf8At");
    QTest::newRow("cp1251") << QByteArray("\xEF\xBB\xBF\xCF\xF0\xE8\xE2\xE5\xF2\n")
                            << QStringLiteral("Привет\n") << qsizetype(3);
    QTest::newRow("lone continuation bytes")
        << QByteArray("\xEF\xBB\xBF\x80\x80") << QStringLiteral("ЂЂ") << qsizetype(3);
    // Mark 3, "ok" 2 and one whole letter 2 put the bad FF at 7. The fallback covers the whole
    // text, so the valid pair D0 AF also turns into two Windows-1251 letters.
    QTest::newRow("utf8, then a bad byte")
        << QByteArray("\xEF\xBB\xBFok\xD0\xAF\xFF") << QStringLiteral("okРЇя") << qsizetype(7);
    // The offset names the lead byte that lacks its continuation, 5, and not the end of the data,
    // 6.
    QTest::newRow("utf8 cut off at the end")
        << QByteArray("\xEF\xBB\xBF\xD0\xAF\xD0") << QStringLiteral("РЇР") << qsizetype(5);
    // Past the sixteen-byte blocks of the check, in Russian letters.
    QTest::newRow("fault after blocks")
        << (QByteArray("\xEF\xBB\xBF") + QStringLiteral("мягкий знак ").toUtf8().repeated(3) +
            "\xE2\x80")
        << base::fromCp1251(
               QByteArray(QStringLiteral("мягкий знак ").toUtf8().repeated(3) + "\xE2\x80"))
        << qsizetype(3 + QStringLiteral("мягкий знак ").toUtf8().size() * 3);
}

void TestTextCodec::lyingUtf8MarkIsDropped() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(qsizetype, notUtf8At);
    const documents::DecodedText decoded = documents::decodeText(bytes);
    QCOMPARE(int(decoded.encoding), int(Encoding::Ansi));
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.notUtf8At, notUtf8At);
    // findEncoding has to name the same fault as decodeText and still report the three mark bytes,
    // although the text is not UTF-8.
    const documents::FoundEncoding found = documents::findEncoding(bytes);
    QCOMPARE(found.markLength, 3);
    QCOMPARE(found.notUtf8At, notUtf8At);
}

void TestTextCodec::everyCp1251ByteSurvives() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = base::fromCp1251(all);
    QCOMPARE(text.size(), 256);
    // Windows-1251 assigns no character to 0x98. Mapping it to the control character U+0098 gives
    // it a distinct value that can be written back; a replacement character would lose the byte.
    QCOMPARE(text.at(0x98).unicode(), char16_t(0x0098));
    QCOMPARE(text.at(0xA8), QChar(0x0401)); // Ё
    QByteArray back;
    QVERIFY(base::toCp1251(text, &back));
    QCOMPARE(back, all);
}

void TestTextCodec::encode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    // The encoding really written, which differs from the requested one when the text does not fit
    // or None is passed.
    QTest::addColumn<int>("used");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ansi") << QStringLiteral("Ёж\r\n") << int(Encoding::Ansi) << int(Encoding::Ansi)
                          << QByteArray("\xA8\xE6\r\n");
    QTest::newRow("none is ansi") << QStringLiteral("я") << int(Encoding::None)
                                  << int(Encoding::Ansi) << QByteArray("\xFF");
    // A character outside Windows-1251 would be lost: the whole file goes to UTF-8 with BOM.
    QTest::newRow("ansi falls back")
        << QStringLiteral("я€中") << int(Encoding::Ansi) << int(Encoding::Utf8Bom)
        << QByteArray("\xEF\xBB\xBF\xD1\x8F\xE2\x82\xAC\xE4\xB8\xAD");
    QTest::newRow("utf8") << QStringLiteral("я") << int(Encoding::Utf8) << int(Encoding::Utf8)
                          << QByteArray("\xD1\x8F");
    QTest::newRow("utf8 bom") << QStringLiteral("я") << int(Encoding::Utf8Bom)
                              << int(Encoding::Utf8Bom) << QByteArray("\xEF\xBB\xBF\xD1\x8F");
    // The length is explicit for the UTF-16 rows, and the expected bytes begin with the mark: FF
    // FE here, FE FF below. The letter is U+044F.
    QTest::newRow("utf16le") << QStringLiteral("я") << int(Encoding::Utf16LE)
                             << int(Encoding::Utf16LE) << QByteArray("\xFF\xFE\x4F\x04", 4);
    QTest::newRow("utf16be") << QStringLiteral("я") << int(Encoding::Utf16BE)
                             << int(Encoding::Utf16BE) << QByteArray("\xFE\xFF\x04\x4F", 4);
}

void TestTextCodec::encode() {
    QFETCH(QString, text);
    QFETCH(int, encoding);
    QFETCH(int, used);
    QFETCH(QByteArray, bytes);
    // No row expects None, so the comparison below fails if encodeText leaves this untouched.
    Encoding written = Encoding::None;
    const QByteArray out = documents::encodeText(text, Encoding(encoding), &written);
    QCOMPARE(out, bytes);
    QCOMPARE(int(written), used);
    // What was written reads back as the same text.
    QCOMPARE(documents::decode(out, written), text);
}

void TestTextCodec::utf16OddByteIsKeptVisible() {
    // After the mark, 41 00 is "A" and the lone 42 is half a unit, which must show up as U+FFFD.
    // The length 5 is needed because the literal contains a zero byte that would otherwise end it.
    const QString text =
        documents::decode(QByteArray("\xFF\xFE\x41\x00\x42", 5), Encoding::Utf16LE);
    QCOMPARE(text, QStringLiteral("A\uFFFD"));
}

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"

void TestTextCodec::utf8Validation_data() {
    QTest::addColumn<QByteArray>("sequence");
    QTest::addColumn<bool>("valid");
    // The invalid rows sit just past a limit: C1 BF would be U+007F, E0 9F BF U+07FF, F0 8F BF BF
    // U+FFFF, and F4 90 80 80 U+110000. In the last row the literal is split because "a" is a hex
    // digit and would be absorbed into the \x80 escape.
    const struct {
        const char *name;
        QByteArray bytes;
        bool valid;
    } kCases[] = {
        {"two bytes", "\xD0\xAF", true},
        {"three bytes", "\xE2\x80\x94", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"highest", "\xF4\x8F\xBF\xBF", true},
        {"overlong two", "\xC1\xBF", false},
        {"overlong three", "\xE0\x9F\xBF", false},
        {"overlong four", "\xF0\x8F\xBF\xBF", false},
        {"surrogate", "\xED\xB0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead F5", "\xF5\x80\x80\x80", false},
        {"lone continuation", "\x80", false},
        {"missing continuation",
         "\xE2\x80"
         "a",
         false},
    };
    for (const auto &c : kCases)
        QTest::newRow(c.name) << c.bytes << c.valid;
}

// Each sequence at every offset around the eight-byte ASCII steps and the sixteen-byte
// blocks, after ASCII and after two-byte letters, and cut off at the end.
void TestTextCodec::utf8Validation() {
    QFETCH(QByteArray, sequence);
    QFETCH(bool, valid);
    for (const QByteArray &letter : {QByteArray("a"), QByteArray("\xD1\x8F")}) {
        // Offsets 0 to 35 run past two sixteen-byte blocks. With the two-byte letter, before = 5
        // gives two letters and one "a", so the lead is exactly 5 bytes and valid by itself.
        for (int before = 0; before < 36; ++before) {
            // before bytes: whole letters, then ASCII
            const QByteArray lead =
                letter.repeated(before / letter.size()) + QByteArray(before % letter.size(), 'a');
            for (int after = 0; after < 20; ++after) {
                // Everything around the sequence is valid, so the whole is valid exactly when the
                // sequence is. The extra "b" bytes vary the length of the tail.
                const QByteArray bytes =
                    lead + sequence + letter.repeated(after) + QByteArray(after % 3, 'b');
                QVERIFY2(documents::isValidUtf8(bytes) == valid,
                         qPrintable(QStringLiteral("%1 + %2 after %3")
                                        .arg(before)
                                        .arg(after)
                                        .arg(QString::fromLatin1(letter.toHex()))));
            }
            // Each valid sequence has at least two bytes, so dropping the last one leaves an
            // unfinished character at the very end of the data.
            if (valid)
                QVERIFY(!documents::isValidUtf8(QByteArray(lead + sequence.chopped(1))));
        }
    }
}

// Russian text with bytes changed at random: the check agrees with Qt's decoder.
void TestTextCodec::utf8ValidationAgreesWithDecoder() {
    // The sample mixes sequences of one to four bytes, so cuts and changes can hit each length.
    const QByteArray text = QStringLiteral("Съешь же ещё этих мягких французских булок — да выпей "
                                           "чаю. The quick brown fox 😀 jumps.\n")
                                .toUtf8()
                                .repeated(3);
    const char replacements[] = {'\x80', '\xBF', '\xC0', '\xC1', '\xC2', '\xD0', '\xDF', '\xE0',
                                 '\xED', '\xEF', '\xF0', '\xF4', '\xF5', '\xFF', 'a',    '\r'};
    // The fixed seed makes every run use the same texts, so a failure can be repeated.
    QRandomGenerator random(1998);
    for (int round = 0; round < 3000; ++round) {
        // The upper bound is exclusive, hence the + 1: lengths run from 0 to the full size, and a
        // cut may split a character.
        QByteArray bytes = text.left(random.bounded(text.size() + 1));
        // Zero to two bytes change. A change may leave the text valid, which is why the expected
        // answer is worked out below and not assumed.
        for (int changes = random.bounded(3); changes > 0 && !bytes.isEmpty(); --changes)
            bytes[random.bounded(bytes.size())] =
                replacements[random.bounded(int(sizeof replacements))];
        // Valid UTF-8 and nothing else comes back byte for byte from a decoder that
        // replaces every fault.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless |
                                   QStringConverter::Flag::ConvertInitialBom);
        const bool valid = QString(decoder.decode(bytes)).toUtf8() == bytes;
        QVERIFY2(
            documents::isValidUtf8(bytes) == valid,
            QByteArray(QByteArray(valid ? "valid: " : "invalid: ") + bytes.toHex(' ')).constData());
        // Where a damaged text stops being UTF-8: the longest prefix that is valid.
        if (round < 300) {
            // Shrinks from the full length until the prefix is valid, at the latest when it is
            // empty. For an undamaged text this stays at the full size, which scan must then
            // report as firstInvalid.
            qsizetype longest = bytes.size();
            while (!documents::isValidUtf8(bytes.left(longest)))
                --longest;
            QCOMPARE(qsizetype(base::utf8::scan(
                                   reinterpret_cast<const unsigned char *>(bytes.constData()),
                                   std::size_t(bytes.size()))
                                   .firstInvalid),
                     longest);
        }
    }
}
