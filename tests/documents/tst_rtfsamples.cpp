// The RTF reader on real files written by other programs (tests/data/rtf-samples, kept in
// the repository): every file loads, and chosen ones give the text and formats they show.

#include "common/testdocuments.h"
#include "common/testfiles.h"
#include "documents/rtfreader.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace documents;
using namespace Qt::StringLiterals;

namespace {

using testing::blockText;
using testing::isValidUtf16;
using testing::readBytes;

// Put into a document before reading, it shows afterwards whether the reader replaced the content
// or left it alone.
const QString kOldText = QStringLiteral("⁂ old pane text ⁂");
// The macro must expand to a string literal, because it is joined with the path at compile time.
// The absolute path makes the tests independent of the working directory.
const QString kSamples = QStringLiteral(VORKEL_SOURCE_DIR "/tests/data/rtf-samples");

QByteArray sample(const QString &name) {
    return readBytes(kSamples + u'/' + name);
}

// Returns the first paragraph that holds the needle, matching case, or an invalid block if there
// is none; lists() checks for that before it goes on.
QTextBlock blockContaining(const QTextDocument &document, const QString &needle) {
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b.text().contains(needle))
            return b;
    }
    return {};
}

// Takes the first match from the start of the document. Unless flags say otherwise the search
// ignores case, unlike blockContaining, and the needle has to lie within one paragraph.
QTextCharFormat formatOf(QTextDocument &document, const QString &needle,
                         QTextDocument::FindFlags flags = {}) {
    const QTextCursor found = document.find(needle, 0, flags);
    QTextCursor cursor(&document);
    // charFormat() describes the character before the cursor, so the cursor goes one past the
    // start: for a match at 5 it stands at 6 and reports character 5.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

} // namespace

// Qt Test runs initTestCase before the other slots and runs none of them if it fails, so the rest
// can count on the sample directory being there.
class TestRtfSamples : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyFile_data();
    void everyFile();
    void fragments_data();
    void fragments();
    void formats();
    void lists();
};

void TestRtfSamples::initTestCase() {
    // The samples are part of the checkout: a missing one is a failure, not a skip.
    QVERIFY2(QFileInfo::exists(kSamples + u"/README.md"_s), qPrintable(kSamples));
    // Without any .rtf file everyFile_data would add no row and everyFile would check nothing.
    QVERIFY(!QDir(kSamples).entryList({u"*.rtf"_s}, QDir::Files).isEmpty());
}

void TestRtfSamples::everyFile_data() {
    QTest::addColumn<QString>("name");
    const QStringList names = QDir(kSamples).entryList({u"*.rtf"_s}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Every file loads to valid text; only the two files that are no RTF at all are refused
// and then leave the document as it was.
void TestRtfSamples::everyFile() {
    QFETCH(QString, name);
    const QByteArray bytes = sample(name);
    QVERIFY(!bytes.isEmpty());
    const bool notRtf = name == u"malformed-not-rtf-plain-text.rtf"_s ||
                        name == u"malformed-leading-garbage-before-rtf.rtf"_s;
    // Starting with text in the document lets one test cover both outcomes: a refusal has to keep
    // it, a successful read has to remove it.
    QTextDocument document(kOldText);
    // The return value is checked in both directions, so accepting one of the two refused files
    // fails as much as rejecting another one.
    QCOMPARE(readRtf(bytes, &document), !notRtf);
    if (notRtf) {
        QCOMPARE(document.toPlainText(), kOldText);
        return;
    }
    const QString text = blockText(document);
    QVERIFY(isValidUtf16(text));
    // A reader that appended to the document instead of replacing its content would fail here.
    QVERIFY(!text.contains(kOldText));
}

void TestRtfSamples::fragments_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<bool>("present");

    // Expected fragments use \n between paragraphs and \t between table cells, so one fragment can
    // also check structure. With present false the fragment must not occur. The row name includes
    // the fragment because several files have more than one row.
    const auto row = [](const char *file, const QString &fragment, bool present = true) {
        QTest::addRow("%s: %s", file, qPrintable(fragment))
            << QString::fromLatin1(file) << fragment << present;
    };
    // Cyrillic in every way the files write it
    row("richedit-ukrainian-cp1251-hex.rtf", u"27 грудня 2018 року\nм. Київ"_s);
    row("outlook-fromtext-russian-fcharset204-under-cp1252.rtf", u"Уважаемый клиент!"_s);
    row("lo-testcase-raw-cp1251-bytes-cpg.rtf", u"Имя"_s);
    // Shift-JIS allows 0x5C, the backslash, as the second byte of a character. The two bytes have
    // to be taken as a pair, or the second would start a control word.
    row("lo-testcase-raw-shift-jis-cyrillic-0x5c-trail-byte.rtf", u"Маркеры списка"_s);
    row("textedit-russian-mac-cyrillic-uc0.rtf", u"Комманда разработчиков"_s);
    row("phprtflite-russian-lithuanian-unicode-uc0.rtf", u"Russian text: русский техт."_s);
    row("phprtflite-russian-lithuanian-unicode-uc0.rtf", u"ąčęėįšųūžĄČĘĖĮŠŲŪŽ"_s);
    row("report-generator-ukrainian-cp1251-nested-tables.rtf", u"Б.І. Гулько"_s);
    // Other code pages
    row("word-japanese-cp932-dbcs.rtf", u"こんにちは\nTest\nテスト"_s);
    row("textedit-chinese-cp936-hex.rtf", u"印刷情况反映："_s);
    row("wordpad-polish-cp1250.rtf", u"zażółć gęślą jaźń\nZAŻÓŁĆ GĘŚLĄ JAŹŃ"_s);
    // Mac Roman keeps é and the curly apostrophe of the next row at other bytes than Windows-1252,
    // so the wrong code page shows in both rows.
    row("mac-rtf0-macroman-hex.rtf", u"Le chalutier avait lancé ses filets"_s);
    row("mac-rtf0-macroman-hex.rtf", u"Bien qu\u2019il"_s);
    row("wordpad-win7-multiscript-unicode.rtf", u"Արամ\nJohann Strauß\nBelgië\tRené Magritte"_s);
    row("wordpad-win7-multiscript-unicode.rtf", u"中国\nČeská republika"_s);
    // \uN, fallbacks and surrogates
    row("handwritten-unicode-uc-fallback-edge-cases.rtf", u"“hi”‘hi’\uF0B7αä"_s);
    row("word-uc2-dbcs-fallback-doubling.rtf", u"0 年 abc 念"_s);
    row("richedit-win10-emoji-surrogate-pair.rtf", u"Iñtërnâtiônàlizætiøn☃💩"_s);
    row("wordpad-gothic-nonbmp-surrogates.rtf", u"𐌲𐌿𐍄𐌹𐍃𐌺"_s);
    row("word-2007-kitchen-sink-lists-table-footnote-header-nonbmp.rtf", u"𐌲𐌿𐍄𐌹𐍃𐌺"_s);
    row("word-2007-kitchen-sink-lists-table-footnote-header-nonbmp.rtf",
        u"ゾルゲと尾崎、淡々と最期"_s);
    // Half a surrogate pair has no character of its own and becomes U+FFFD, which also keeps the
    // text valid UTF-16.
    row("textedit-unpaired-surrogates.rtf", u"Unpaired hi \uFFFD here"_s);
    row("word-2002-russian-cp1251-info-escaped-braces.rtf",
        u"{ some text inside curly brackets }"_s);
    // Tables
    row("wordpad-win7-table.rtf", u"a\tb\nc\td\nä\të\nö\tü"_s);
    row("cocoa-pages-table.rtf", u"Header A\tHeader B\tHeader C\nA1\tB1\tC1"_s);
    row("word-2007-kitchen-sink-lists-table-footnote-header-nonbmp.rtf",
        u"Row 1 Col 1\tRow 1 Col 2\tRow 1 Col 3\nRow 2 Col 1"_s);
    // Rows of a nested table are parted by a line separator and not by a paragraph break, so the
    // inner table stays within its outer cell.
    row("libreoffice-6-table-nested.rtf", u"Coronararterie\tCalcium-Score\u2028RCA\t 0"_s);
    row("handwritten-nested-table-itap-nesttableprops.rtf",
        u"Deep A\tDeep B\u2028Deep C\tDeep D"_s);
    row("handwritten-nested-table-itap-nesttableprops.rtf", u"FALLBACK"_s, false);
    // Fields, objects, pictures, binary data
    row("handwritten-nested-field-hyperlink-pageref.rtf", u"Before 42 after."_s);
    // The word belongs to the field's instruction; only the field's result is text to show.
    row("wordpad-win7-hyperlink-formatting.rtf", u"HYPERLINK"_s, false);
    row("lo-bin-skipping-shprslt.rtf", u"MUST NOT IMPORT"_s, false);
    // Picture data is often written as hex digits, and a run of them in the text would mean that a
    // picture was read as words.
    row("word-2010-images-jpeg-wmf-header-footer.rtf", u"ffff"_s, false);
    // The signature of a PNG file contains these three letters, so they would appear if the raw
    // bytes were taken for text.
    row("png-picture-bin-raw-binary.rtf", u"PNG"_s, false);
    row("word-2007-kitchen-sink-lists-table-footnote-header-nonbmp.rtf", u"Here is a text box"_s);
    // Skipped destinations
    row("word-mac-headers-footers.rtf", u"Body Text\nBody Text page 2"_s);
    row("word-mac-headers-footers.rtf", u"Page Header"_s, false);
    row("word-2002-russian-cp1251-info-escaped-braces.rtf", u"Microsoft"_s, false);
    // The hidden run is left out, while the space before it and the full stop after it stay.
    row("word-char-formatting-bold-italic-underline-strike.rtf", u"This is hidden: ."_s);
    // Malformed
    row("malformed-truncated-missing-final-brace.rtf", u"Hello world in {RTF}"_s);
    row("malformed-extra-closing-brace.rtf", u"Hello world in {RTF}"_s);
    // U+00FF is what the byte 0xFF becomes in Windows-1252, a sign of binary data read as text.
    row("word-2000-object-bin-brace-in-binary-unterminated.rtf", u"\u00FF"_s, false);
}

void TestRtfSamples::fragments() {
    QFETCH(QString, name);
    QFETCH(QString, fragment);
    QFETCH(bool, present);
    QTextDocument document;
    QVERIFY(readRtf(sample(name), &document));
    const QString text = blockText(document);
    // QCOMPARE on two bools would only print true and false, so the text is logged first.
    if (text.contains(fragment) != present)
        qWarning().noquote() << "text read:" << text;
    QCOMPARE(text.contains(fragment), present);
}

void TestRtfSamples::formats() {
    QTextDocument colours;
    QVERIFY(readRtf(sample(u"richedit-win10-colours-highlight.rtf"_s), &colours));
    QCOMPARE(formatOf(colours, u"Colored Line"_s).foreground().color(), QColor(0, 255, 0));
    QCOMPARE(formatOf(colours, u"Highlighted Line"_s).background().color(), QColor(255, 0, 0));
    // Checks the property and not a colour: text without a highlight must have no background at
    // all, not even a white one.
    QVERIFY(!formatOf(colours, u"Normal Line 1"_s).hasProperty(QTextFormat::BackgroundBrush));

    QTextDocument paragraphs;
    QVERIFY(readRtf(sample(u"wordpad-win7-alignment-formatting.rtf"_s), &paragraphs));
    QCOMPARE(blockContaining(paragraphs, u"it is centered"_s).blockFormat().alignment(),
             Qt::AlignHCenter);
    QCOMPARE(blockContaining(paragraphs, u"right aligned"_s).blockFormat().alignment(),
             Qt::AlignRight);
    QCOMPARE(blockContaining(paragraphs, u"left aligned again"_s).blockFormat().alignment(),
             Qt::AlignLeft);
    // fontWeight() returns an int and QCOMPARE wants the same type on both sides, hence the cast.
    QCOMPARE(formatOf(paragraphs, u"simple"_s).fontWeight(), int(QFont::Bold));
    // Whole words only, because "is" would first be found inside "This". 22 points are \fs44 in
    // the file.
    QCOMPARE(formatOf(paragraphs, u"is"_s, QTextDocument::FindWholeWords).fontPointSize(), 22.0);
    QCOMPARE(formatOf(paragraphs, u"This"_s).fontFamilies().toStringList(),
             QStringList{u"Calibri"_s});

    QTextDocument faces;
    QVERIFY(readRtf(sample(u"word-char-formatting-bold-italic-underline-strike.rtf"_s), &faces));
    QVERIFY(formatOf(faces, u"italics"_s).fontItalic());
    QVERIFY(formatOf(faces, u"underlined"_s).fontUnderline());
    QVERIFY(formatOf(faces, u"strikeout"_s).fontStrikeOut());
    QCOMPARE(formatOf(faces, u"superscript"_s).verticalAlignment(),
             QTextCharFormat::AlignSuperScript);
    QCOMPARE(formatOf(faces, u"subscript"_s).verticalAlignment(), QTextCharFormat::AlignSubScript);

    // Fonts of a cp1251 file, with their fcharset204 entries.
    QTextDocument ukrainian;
    QVERIFY(readRtf(sample(u"richedit-ukrainian-cp1251-hex.rtf"_s), &ukrainian));
    QCOMPARE(formatOf(ukrainian, u"УХВАЛА"_s).fontFamilies().toStringList(),
             QStringList{u"Calibri"_s});
}

void TestRtfSamples::lists() {
    struct Case {
        const char *file;
        const char *item;
        QTextListFormat::Style style;
        // Counted from 0 within its own list, as itemNumber() does: "three" is item 2.
        int number;
    };
    const Case cases[] = {
        {"word-2010-numbered-and-bulleted-lists.rtf", "three", QTextListFormat::ListDecimal, 2},
        {"word-2010-numbered-and-bulleted-lists.rtf", "second", QTextListFormat::ListDisc, 1},
        {"word-2010-numbered-and-bulleted-lists.rtf", "ab", QTextListFormat::ListDisc, 1},
        {"libreoffice-3-4-numbered-bulleted-lists.rtf", "two", QTextListFormat::ListDecimal, 1},
        {"libreoffice-3-4-numbered-bulleted-lists.rtf", "third", QTextListFormat::ListDisc, 2},
        {"handwritten-legacy-pn-pntext-lists.rtf", "Numbered", QTextListFormat::ListDecimal, 1},
        {"handwritten-legacy-pn-pntext-lists.rtf", "Bulleted", QTextListFormat::ListDisc, 1},
        {"richedit-win10-bullets-and-numbered-pn.rtf", "C", QTextListFormat::ListDisc, 2},
        {"richedit-win10-bullets-and-numbered-pn.rtf", "D", QTextListFormat::ListDecimal, 0},
        {"textedit-bullet-list.rtf", "two", QTextListFormat::ListDisc, 1},
        {"word-2007-kitchen-sink-lists-table-footnote-header-nonbmp.rtf", "Number bullet 3",
         QTextListFormat::ListDecimal, 2},
    };
    for (const Case &c : cases) {
        QTextDocument document;
        QVERIFY(readRtf(sample(QString::fromLatin1(c.file)), &document));
        // Finds the first paragraph with this text, so an item's text must not occur earlier in
        // its file.
        const QTextBlock block = blockContaining(document, QString::fromLatin1(c.item));
        QVERIFY2(block.isValid(), c.item);
        QVERIFY2(block.textList(), c.item);
        QCOMPARE(block.textList()->format().style(), c.style);
        // The number also shows where lists begin: "D" is item 0 of a numbered list although the
        // bulleted "C" is item 2, so the two must not be joined into one list.
        QCOMPARE(block.textList()->itemNumber(block), c.number);
        // The marker text the writer left for older readers is not part of the item.
        QVERIFY2(!block.text().contains(QChar(0x2022)) && !block.text().contains(u'\t'), c.item);
    }
}

QTEST_MAIN(TestRtfSamples)
#include "tst_rtfsamples.moc"
