// The RTF reader on small inline documents: text and its decoding, destinations,
// tables, malformed input, and the character, paragraph and list formats it builds.

#include "common/testdocuments.h"
#include "documents/documentfile.h"
#include "documents/plaintext.h"
#include "documents/rtfreader.h"
#include "documents/textdocument.h"

#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace documents;
using namespace Qt::StringLiterals;

namespace {

using testing::blockText;
using testing::formatAt;

// Gives the index of the first match in the raw text, which also serves as a document position
// because raw text has one character per position. The match is case-sensitive, and text that
// isn't found gives -1, so callers use letters that occur once.
int positionOf(const QTextDocument &document, const QString &needle) {
    const int i = document.toRawText().indexOf(needle);
    return i;
}

// A failed read is just logged, not counted as a test failure; the caller's checks on the document
// have to catch it.
QTextDocument *load(const QByteArray &rtf, QTextDocument *document) {
    QString error;
    if (!readRtf(rtf, document, &error))
        qWarning() << "not read:" << error;
    return document;
}

} // namespace

// Each test reads RTF written in the source into a fresh document and inspects the result. The
// text rows compare the blocks as one string, while the format tests look up a letter or a block
// number and ask for its properties. Tests that go through load rely on a comparison of text or
// counts first, so that later lookups by position hit what they mean to.
class TestRtfReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void text_data();
    void text();
    void notRtf_data();
    void notRtf();
    void replacesContent();
    void deepNestingIsBounded();
    void runsAreBatched();
    void characterFormats();
    void colours();
    void paragraphFormats();
    void lists_data();
    void lists();
    void listContinuesAcrossParagraphs();
    void longListsStayOneList();
};

// In the expected strings a line feed stands for a new paragraph and U+2028 for a line break
// inside one. A single space after a control word ends that word and isn't text.
void TestRtfReader::text_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    const QString ls(QChar(0x2028));
    const QString replacement(QChar(0xFFFD));

    // Plain structure
    QTest::newRow("plain") << QByteArray("{\\rtf1 Hello, world}") << u"Hello, world"_s;
    QTest::newRow("version-less header") << QByteArray("{\\rtf Hi}") << u"Hi"_s;
    // The last \par closes paragraph b and opens no empty third one.
    QTest::newRow("paragraphs, final par ends the last one")
        << QByteArray("{\\rtf1 a\\par b\\par}") << u"a\nb"_s;
    QTest::newRow("empty paragraph kept") << QByteArray("{\\rtf1 a\\par\\par b}") << u"a\n\nb"_s;
    QTest::newRow("backslash-newline is a paragraph") << QByteArray("{\\rtf1 a\\\nb}") << u"a\nb"_s;
    // The space after \tab is its delimiter, and the bare CR LF in the source is no text, so c and
    // d join.
    QTest::newRow("line, tab, CR LF ignored")
        << QByteArray("{\\rtf1 a\\line b\\tab c\r\nd}") << QString(u"a" + ls + u"b\tcd");
    QTest::newRow("escaped braces and backslash")
        << QByteArray("{\\rtf1 \\{x\\}\\\\}") << u"{x}\\"_s;
    QTest::newRow("special characters")
        << QByteArray("{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}")
        << u"\u2014\u2013\u2018\u2019\u201C\u201D\u2022"_s;
    QTest::newRow("nbsp, soft hyphen dropped, non-breaking hyphen")
        << QByteArray("{\\rtf1 a\\~b\\-c\\_d}") << u"a\u00A0bc\u2011d"_s;
    // Byte 0A becomes a line separator, since a raw line feed would begin a new block, and byte 00
    // disappears.
    QTest::newRow("control bytes never split a block")
        << QByteArray("{\\rtf1 a\\'0ab\\'00c}") << QString(u"a" + ls + u"bc");

    // Code pages
    QTest::newRow("cp1251 hex") << QByteArray(
                                       "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
                                << u"Привет"_s;
    QTest::newRow("\\ansi without \\ansicpg is the ANSI code page, Windows-1251")
        << QByteArray("{\\rtf1\\ansi {\\b \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}}") << u"Привет"_s;
    // Byte 98 has no character in Windows-1251 and comes through as U+0098. The space before it is
    // real text, because a hex escape has no delimiter.
    QTest::newRow("no code page named at all")
        << QByteArray("{\\rtf1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\'98}") << u"Привет \u0098"_s;
    QTest::newRow("font without charset under \\ansi")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 \\'df\\'ff}") << u"Яя"_s;
    QTest::newRow("cp1251 raw bytes")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8\xe2\xe5\xf2}") << u"Привет"_s;
    // The font's charset wins over the document's code page: under \f1 the bytes CF F0 are
    // Cyrillic, and back under \f0 the byte E9 is é from Windows-1252.
    QTest::newRow("fcharset204 under ansicpg1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 "
                      "Arial;}}\\f1 \\'cf\\'f0\\f0 \\'e9}")
        << u"Прé"_s;
    QTest::newRow("font cpg") << QByteArray(
                                     "{\\rtf{\\fonttbl{\\f0\\cpg1251 X;}}\\f0 \\'c8\\'ec\\'ff}")
                              << u"Имя"_s;
    QTest::newRow("cp1250 charset")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset238 A;}}\\f0 \\'9c\\'b9}") << u"śą"_s;
    QTest::newRow("mac roman") << QByteArray("{\\rtf1\\mac lanc\\'8e}") << u"lancé"_s;
    QTest::newRow("mac cyrillic charset")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset89 A;}}\\f0 \\'8f\\'f0}") << u"Пр"_s;
    // The two escapes of a pair must be joined before decoding: 82 A0 is あ and 83 5C is ソ.
    QTest::newRow("cp932 hex pair")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'83\\'5c}") << u"あソ"_s;
    // The lead byte 83 claims the next byte 5C, although that is also the backslash. Parsing it as
    // syntax first would make "\x" a control word and lose both ソ and the x.
    QTest::newRow("cp932 raw trail byte is a backslash")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \x83\\x}") << u"ソx"_s;
    // The halves may be written differently: the escaped 83 and the plain @, byte 40, together
    // make ァ.
    QTest::newRow("cp932 hex lead, ASCII trail")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'83@x}") << u"ァx"_s;
    QTest::newRow("cp936 charset")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset134 A;}}\\f0 \\'d6\\'d0\\'b9\\'fa}")
        << u"中国"_s;
    QTest::newRow("utf-8 code page") << QByteArray("{\\rtf1\\ansicpg65001 \\'d0\\'af}") << u"Я"_s;
    // The group closes while the lead byte 82 still waits for its second half, so U+FFFD takes its
    // place. The b stands after the end of the document and is dropped.
    QTest::newRow("truncated double-byte character")
        << QByteArray("{\\rtf1\\ansicpg932 a\\'82}b") << QString(u"a" + replacement);

    // Unicode
    QTest::newRow("\\u with fallback") << QByteArray("{\\rtf1 \\u1055?\\u1088?}") << u"Пр"_s;
    QTest::newRow("\\uc0") << QByteArray("{\\rtf1\\uc0\\u1055\\u1088 x}") << u"Прx"_s;
    QTest::newRow("\\uc2 skips two hex bytes")
        << QByteArray("{\\rtf1\\uc2\\u1055\\'cf\\'f0x}") << u"Пx"_s;
    QTest::newRow("fallback control word counts as one")
        << QByteArray("{\\rtf1\\u1055\\'cfx}") << u"Пx"_s;
    // Three fallback characters are due but the group ends after one, which cancels the other two,
    // so b survives. Outside the group the count is one again, and just the question mark is
    // skipped.
    QTest::newRow("scoped \\uc, brace ends skipping")
        << QByteArray("{\\rtf1{\\uc3\\u1055 a}b\\u1088?}") << u"Пbр"_s;
    // The parameter is a signed 16-bit number, so 65536 is added to a negative one: -3913 gives
    // 61623, which is U+F0B7.
    QTest::newRow("negative \\u") << QByteArray("{\\rtf1\\u-3913?}") << u"\uF0B7"_s;
    // The values become D83D and DCA9, which must be joined across the skipped fallback between
    // them to form U+1F4A9.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-9047?}") << u"💩"_s;
    QTest::newRow("unpaired high surrogate")
        << QByteArray("{\\rtf1 \\u-10179?x}") << QString(replacement + u"x");
    QTest::newRow("unpaired low surrogate")
        << QByteArray("{\\rtf1 \\u-9047?x}") << QString(replacement + u"x");
    QTest::newRow("reversed pair")
        << QByteArray("{\\rtf1 \\u-9047?\\u-10179?}") << QString(replacement + replacement);
    // A high surrogate waiting for its partner has to be settled before the paragraph ends, so the
    // replacement lands in the first paragraph and not in the second.
    QTest::newRow("high surrogate at paragraph end")
        << QByteArray("{\\rtf1 \\u-10179?\\par x}") << QString(replacement + u"\nx");
    // A value too large for the range becomes U+FFFD; cutting it to 16 bits would yield some
    // unrelated character.
    QTest::newRow("out of range \\u")
        << QByteArray("{\\rtf1 \\u99999999999?x}") << QString(replacement + u"x");
    // The zero yields no character, yet its fallback is still skipped.
    QTest::newRow("\\u0 adds nothing") << QByteArray("{\\rtf1 a\\u0?b}") << u"ab"_s;

    // Destinations
    QTest::newRow("font and colour tables, info, stylesheet")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                      "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}Body}")
        << u"Body"_s;
    // The star tells a reader to skip the whole group when it doesn't know the word, nested groups
    // included. Without the star, as in the next row, the unknown word alone is ignored.
    QTest::newRow("unknown starred destination")
        << QByteArray("{\\rtf1 a{\\*\\whatever b{c}}d}") << u"ad"_s;
    QTest::newRow("unknown plain word keeps text")
        << QByteArray("{\\rtf1 a{\\whatever b}c}") << u"abc"_s;
    QTest::newRow("star before a known formatting word")
        << QByteArray("{\\rtf1 {\\*\\cs7 \\b styled}}") << u"styled"_s;
    QTest::newRow("header, footer, footnote skipped")
        << QByteArray("{\\rtf1{\\header H}{\\footerr F}a{\\footnote N}b}") << u"ab"_s;
    QTest::newRow("field result only")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}")
        << u"link"_s;
    QTest::newRow("nested field")
        << QByteArray(
               "{\\rtf1{\\field{\\*\\fldinst HYPERLINK a}{\\fldrslt see {\\field{\\*\\fldinst "
               "PAGEREF b}{\\fldrslt 42}}}}}")
        << u"see 42"_s;
    // The four bytes after "\bin4 " are a closing brace, an opening brace, a backslash and a
    // closing brace. They must be skipped by count, because read as syntax the first would already
    // end the picture. The brace after them is the one that closes it.
    QTest::newRow("picture skipped, \\bin data not read")
        << QByteArray("{\\rtf1 a{\\pict\\bin4 }{\\}}b}") << u"ab"_s;
    // The count swallows the rest of the input, closing braces and b included, and the text read
    // before it is kept.
    QTest::newRow("\\bin count past the end")
        << QByteArray("{\\rtf1 a{\\pict\\bin99999999 xyz}b}") << u"a"_s;
    QTest::newRow("object result")
        << QByteArray("{\\rtf1{\\object{\\*\\objclass X}{\\*\\objdata 0102}{\\result R}}}")
        << u"R"_s;
    QTest::newRow("shape result")
        << QByteArray("{\\rtf1{\\shp{\\*\\shpinst{\\sp{\\sn a}{\\sv b}}}{\\shprslt S}}}") << u"S"_s;
    QTest::newRow("list marker text skipped")
        << QByteArray("{\\rtf1{\\pntext\\'b7\\tab}a\\par{\\listtext 1.\\tab}b}") << u"a\nb"_s;
    // Hiding ends with the group that turned it on, so b shows; c stays hidden until \v0.
    QTest::newRow("hidden text") << QByteArray("{\\rtf1 a{\\v hidden}b\\v c\\v0 d}") << u"abd"_s;

    // Tables
    QTest::newRow("table rows")
        << QByteArray("{\\rtf1\\trowd\\cellx1\\cellx2\\pard\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\cellx1\\cellx2\\pard\\intbl c\\cell d\\cell\\row\\pard e}")
        << u"a\tb\nc\td\ne"_s;
    QTest::newRow("empty middle cell")
        << QByteArray("{\\rtf1\\intbl a\\cell\\cell c\\cell\\row}") << u"a\t\tc"_s;
    // A paragraph mark inside a cell becomes U+2028, since a real paragraph would tear the row
    // apart.
    QTest::newRow("paragraphs inside a cell")
        << QByteArray("{\\rtf1\\intbl a\\par b\\cell c\\cell\\row}")
        << QString(u"a" + ls + u"b\tc");
    // The nested cells are separated by tabs like outer ones, but the end of a nested row is a
    // line separator, which keeps the outer row in one block. The \nonesttables group repeats the
    // content for readers without nested tables and must be skipped.
    QTest::newRow("nested table")
        << QByteArray(
               "{\\rtf1\\intbl a\\cell\\itap2 x\\nestcell y\\nestcell{\\*\\nesttableprops"
               "\\trowd\\nestrow}{\\nonesttables fallback\\par}z\\nestcell{\\*\\nesttableprops"
               "\\nestrow}\\itap1\\cell\\row}")
        << QString(u"a\tx\ty" + ls + u"z");

    // Malformed
    QTest::newRow("truncated") << QByteArray("{\\rtf1 abc{\\b def") << u"abcdef"_s;
    // The first closing brace ends the document, so the b after it is not read.
    QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}}b") << u"a"_s;
    QTest::newRow("huge parameters")
        << QByteArray("{\\rtf1\\fs99999999999999999999\\li-99999999999\\uc99999999999 a\\u65 bc}")
        << u"aA"_s;
    QTest::newRow("overlong control word")
        << QByteArray("{\\rtf1 a\\" + QByteArray(100, 'x') + " b}") << u"ab"_s;
    // The broken escape loses its backslash and apostrophe, while the characters that are no hex
    // digits stay as text.
    QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'zzb}") << u"azzb"_s;
    QTest::newRow("lone backslash at end") << QByteArray("{\\rtf1 a\\") << u"a"_s;
    QTest::newRow("nested rtf header") << QByteArray("{\\rtf1 a{\\rtf1 b}c}") << u"abc"_s;
    QTest::newRow("leading whitespace and UTF-8 BOM")
        << QByteArray("\xEF\xBB\xBF \r\n{\\rtf1 x}") << u"x"_s;
}

void TestRtfReader::text() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument document;
    // Starts with text in it to show that a successful read clears the message.
    QString error = u"stale"_s;
    QVERIFY(readRtf(rtf, &document, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(blockText(document), expected);
}

void TestRtfReader::notRtf_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain text") << QByteArray("foobar");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage before the header") << QByteArray("/{\\rtf1 x}");
    QTest::newRow("brace without rtf") << QByteArray("{\\rt");
    // The length is passed because the text holds zero bytes; without it the array would end right
    // after the brace.
    QTest::newRow("UTF-16 text") << QByteArray("\xFF\xFE{\0\\\0r\0t\0f\0", 10);
}

// Not RTF: false with a reason, and the document keeps what it had, so the caller can
// load the file as plain text instead.
void TestRtfReader::notRtf() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!looksLikeRtf(bytes));
    QTextDocument document(u"keep me"_s);
    QString error;
    QVERIFY(!readRtf(bytes, &document, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(document.toPlainText(), u"keep me"_s);
}

void TestRtfReader::replacesContent() {
    QTextDocument document;
    // Gives the document both content and undo history before the load, so that the test starts
    // from a document in use.
    QTextCursor(&document).insertText(u"old\nlines"_s);
    QVERIFY(document.isUndoAvailable());
    QVERIFY(readRtf("{\\rtf1 new}", &document));
    QCOMPARE(blockText(document), u"new"_s);
    QVERIFY(document.isUndoRedoEnabled());
}

// Groups nested deeper than the reader keeps state for are skipped as a whole; text on
// both sides of them survives.
void TestRtfReader::deepNestingIsBounded() {
    const int depth = 100000;
    // "deep" and its \par must vanish while b stays, which needs the skipped braces counted
    // exactly: an error in the count would lose b or end the document early. The second run of
    // braces is closed just once, so the input also ends deep inside open groups.
    const QByteArray rtf = "{\\rtf1 a" + QByteArray(depth, '{') + "deep\\par" +
                           QByteArray(depth, '}') + "b" + QByteArray(depth, '{') + "}";
    QTextDocument document;
    QVERIFY(readRtf(rtf, &document));
    QCOMPARE(blockText(document), u"ab"_s);
}

// One fragment per format run: characters of one format reach the document together.
void TestRtfReader::runsAreBatched() {
    QTextDocument document;
    load("{\\rtf1\\ansicpg1251 abc\\'e9def \\u1055?ghi{\\b bold}{\\b more}}", &document);
    QCOMPARE(blockText(document), u"abcйdef Пghiboldmore"_s);
    int fragments = 0;
    for (auto it = document.begin().begin(); !it.atEnd(); ++it)
        ++fragments;
    QCOMPARE(fragments, 2);
}

void TestRtfReader::characterFormats() {
    QTextDocument document;
    // Each tested letter occurs once in the text, upper and lower case counting as different,
    // because the lookup below takes the first match. Keep that when adding a case.
    load("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset204 Times New Roman;}}"
         "\\deff0 n{\\b b}{\\i i}{\\ul u\\ulnone U}{\\uldb w}{\\strike s}{\\f1\\fs36 F}"
         "{\\b\\i\\plain p}{\\super S}{\\sub D}x\\b B\\b0 o}",
         &document);
    QCOMPARE(blockText(document), u"nbiuUwsFpSDxBo"_s);
    const auto at = [&](const QString &c) { return formatAt(document, positionOf(document, c)); };

    QCOMPARE(at(u"n"_s).fontFamilies().toStringList(), QStringList{u"Arial"_s});
    // No size is given for n, so this is the default of 12 points. RTF sizes are in half points,
    // which is why \fs36 gives 18 for F.
    QCOMPARE(at(u"n"_s).fontPointSize(), 12.0);
    QCOMPARE(at(u"n"_s).fontWeight(), int(QFont::Normal));
    QCOMPARE(at(u"b"_s).fontWeight(), int(QFont::Bold));
    QVERIFY(at(u"i"_s).fontItalic());
    QVERIFY(at(u"u"_s).fontUnderline());
    QVERIFY(!at(u"U"_s).fontUnderline());
    // A double underline is read as an ordinary one.
    QVERIFY(at(u"w"_s).fontUnderline());
    QVERIFY(at(u"s"_s).fontStrikeOut());
    QCOMPARE(at(u"F"_s).fontFamilies().toStringList(), QStringList{u"Times New Roman"_s});
    QCOMPARE(at(u"F"_s).fontPointSize(), 18.0);
    // \plain inside the group undoes the bold and italic set just before it and goes back to the
    // default font named by \deff0.
    const QTextCharFormat plain = at(u"p"_s);
    QCOMPARE(plain.fontWeight(), int(QFont::Normal));
    QVERIFY(!plain.fontItalic());
    QCOMPARE(plain.fontFamilies().toStringList(), QStringList{u"Arial"_s});
    QCOMPARE(at(u"S"_s).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    QCOMPARE(at(u"D"_s).verticalAlignment(), QTextCharFormat::AlignSubScript);
    QCOMPARE(at(u"x"_s).verticalAlignment(), QTextCharFormat::AlignNormal);
    QCOMPARE(at(u"B"_s).fontWeight(), int(QFont::Bold));
    QCOMPARE(at(u"o"_s).fontWeight(), int(QFont::Normal));
}

void TestRtfReader::colours() {
    QTextDocument document;
    // The empty entry before the first semicolon is index 0, the automatic colour, so red is 1 and
    // blue is 2. \highlight, \cb and \chcbpat all set the background.
    load("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
         "n{\\cf1 r}{\\highlight2 h}{\\cb1 c}{\\chcbpat2 p}{\\cf9 x}{\\cf1\\cf0 a}}",
         &document);
    const auto at = [&](const QString &c) { return formatAt(document, positionOf(document, c)); };
    // Asks for the property and not the colour, because a missing brush also reads as black and
    // would look like a black set on purpose.
    QVERIFY(!at(u"n"_s).hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(at(u"r"_s).foreground().color(), QColor(255, 0, 0));
    QCOMPARE(at(u"h"_s).background().color(), QColor(0, 0, 255));
    QCOMPARE(at(u"c"_s).background().color(), QColor(255, 0, 0));
    QCOMPARE(at(u"p"_s).background().color(), QColor(0, 0, 255));
    // An index past the table and the automatic colour leave the default colour.
    QVERIFY(!at(u"x"_s).hasProperty(QTextFormat::ForegroundBrush));
    QVERIFY(!at(u"a"_s).hasProperty(QTextFormat::ForegroundBrush));
}

void TestRtfReader::paragraphFormats() {
    QTextDocument document;
    // \qr and \qj replace the alignment before them without a \pard, while each \pard resets
    // alignment, margins and indent together.
    load(
        "{\\rtf1\\pard\\qc c\\par\\qr r\\par\\qj j\\par\\pard\\li1440\\ri720\\fi-360\\sb300\\sa150 "
        "i\\par\\pard l\\par{\\qc\\par}}",
        &document);
    QCOMPARE(blockText(document), u"c\nr\nj\ni\nl\n"_s);
    const auto block = [&](int n) { return document.findBlockByNumber(n).blockFormat(); };
    QCOMPARE(block(0).alignment(), Qt::AlignHCenter);
    QCOMPARE(block(1).alignment(), Qt::AlignRight);
    QCOMPARE(block(2).alignment(), Qt::AlignJustify);
    QCOMPARE(block(3).alignment(), Qt::AlignLeft);
    // Lengths are in twips, 1440 to the inch, and become pixels at 96 to the inch, so each is
    // divided by 15: 1440 gives 96, and the first-line indent of -360 gives -24.
    QCOMPARE(block(3).leftMargin(), 96.0);
    QCOMPARE(block(3).rightMargin(), 48.0);
    QCOMPARE(block(3).textIndent(), -24.0);
    QCOMPARE(block(3).topMargin(), 20.0);
    QCOMPARE(block(3).bottomMargin(), 10.0);
    QCOMPARE(block(4).leftMargin(), 0.0);
    QCOMPARE(block(4).alignment(), Qt::AlignLeft);
    // A paragraph mark inside a group takes the group's paragraph format.
    QCOMPARE(block(5).alignment(), Qt::AlignHCenter);
}

void TestRtfReader::lists_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("style");

    // List 7 has a bullet on its first level and lower-case letters on its second; list 8 is
    // decimal. Paragraphs don't name a list directly: \ls1 leads through the override table to
    // list 7, and \ls2 to list 8.
    const QByteArray table =
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 "
        "?;}}{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01.;}}\\listid7}"
        "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid8}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}"
        "{\\listoverride\\listid8\\ls2}}";
    // In this older form the list kind comes from the \pn group in front of the paragraph, and
    // \pntext holds a ready-made marker for readers without list support.
    QTest::newRow("legacy bullet")
        << QByteArray("{\\rtf1{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}item\\par}")
        << int(QTextListFormat::ListDisc);
    QTest::newRow("legacy decimal")
        << QByteArray("{\\rtf1{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}item\\par}")
        << int(QTextListFormat::ListDecimal);
    QTest::newRow("legacy upper roman")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlbody\\pnucrm}item\\par}")
        << int(QTextListFormat::ListUpperRoman);
    QTest::newRow("list table bullet")
        << QByteArray("{\\rtf1" + table + "\\pard\\ls1{\\listtext\\'b7\\tab}item\\par}")
        << int(QTextListFormat::ListDisc);
    QTest::newRow("list table decimal")
        << QByteArray("{\\rtf1" + table + "\\pard\\ls2{\\listtext 1.\\tab}item\\par}")
        << int(QTextListFormat::ListDecimal);
    // Levels count from 0, so \ilvl1 picks the second level and its letters.
    QTest::newRow("list table level two")
        << QByteArray("{\\rtf1" + table + "\\pard\\ls1\\ilvl1 item\\par}")
        << int(QTextListFormat::ListLowerAlpha);
    // With no list table to look in, the paragraph still becomes a list item, with a bullet as the
    // style.
    QTest::newRow("unknown override")
        << QByteArray("{\\rtf1\\pard\\ls5 item\\par}") << int(QTextListFormat::ListDisc);
}

void TestRtfReader::lists() {
    QFETCH(QByteArray, rtf);
    QFETCH(int, style);
    QTextDocument document;
    load(rtf, &document);
    // The marker must not show up in the text, or it would appear twice beside the list's own.
    QCOMPARE(blockText(document), u"item"_s);
    const QTextList *list = document.begin().textList();
    QVERIFY(list);
    QCOMPARE(int(list->format().style()), style);
}

void TestRtfReader::listContinuesAcrossParagraphs() {
    QTextDocument document;
    load("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0}\\listid1}}"
         "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
         "\\pard\\ls1 one\\par two\\par\\pard\\li720 plain\\par\\pard\\ls1 three\\par\\pard end}",
         &document);
    QCOMPARE(blockText(document), u"one\ntwo\nplain\nthree\nend"_s);
    const QTextList *list = document.begin().textList();
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    // The paragraph after the interruption must join the same list object as the first, as \ls1
    // names the same list again. A new list would restart its numbering at 1.
    QCOMPARE(document.findBlockByNumber(3).textList(), list);
    // itemNumber counts from 0, so the third item is 2.
    QCOMPARE(list->itemNumber(document.findBlockByNumber(3)), 2);
    QVERIFY(!document.findBlockByNumber(2).textList());
    // The plain paragraph has its own indent, 720 twips or 48 pixels, and nothing added from the
    // list around it.
    QCOMPARE(document.findBlockByNumber(2).blockFormat().leftMargin(), 48.0);
    QVERIFY(!document.findBlockByNumber(4).textList());
}

// A long list is one list: every item carries its number, and a TXT save writes the
// numbers right through ("2500." on the last item, not a count restarted at 1).
void TestRtfReader::longListsStayOneList() {
    constexpr int kItems = 2500;
    QByteArray rtf = "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0}\\listid1}}"
                     "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}";
    // Each item begins with \pard and names the list anew, so the reader has to find the existing
    // list again 2500 times.
    for (int i = 1; i <= kItems; ++i)
        rtf += "\\pard\\ls1 item " + QByteArray::number(i) + "\\par";
    rtf += "}";
    TextDocument document;
    load(rtf, &document);
    QCOMPARE(document.blockCount(), kItems);
    const QTextList *list = document.begin().textList();
    QVERIFY(list);
    QCOMPARE(list->count(), kItems);
    // Compares the list objects themselves; equal styles or texts would not reveal a list that was
    // split.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        QCOMPARE(b.textList(), list);
    const QTextBlock last = document.lastBlock();
    QCOMPARE(list->itemNumber(last), kItems - 1);
    QCOMPARE(list->itemText(last), u"2500."_s);
    const QStringList lines = documentPlainText(document, u"\n").split(u'\n');
    QCOMPARE(lines.size(), kItems);
    // Line index 999 is item 1000. This line and the next watch the numbering where it passes from
    // one thousand to the next.
    QCOMPARE(lines[999], u"1000. item 1000"_s);
    QCOMPARE(lines[1000], u"1001. item 1001"_s);
    QCOMPARE(lines.last(), u"2500. item 2500"_s);
    // The saved file ends its lines with CR LF, unlike the bare line feed asked for above, and has
    // no break after the last item.
    QVERIFY(
        saveDocumentBytes(document, Format::Txt, Encoding::Utf8).endsWith("\r\n2500. item 2500"));
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
