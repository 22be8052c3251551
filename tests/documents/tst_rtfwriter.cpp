// The RTF writer: escaping, Unicode with Windows-1251 fallback bytes, character and
// paragraph formats, lists, and the shape of the file that word processors expect.

#include "common/testdocuments.h"
#include "documents/rtfwriter.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace {

using testing::paneDocument;

// Braces balance outside escapes and every byte is 7-bit, as RTF readers expect.
bool wellFormed(const QByteArray &rtf, QString *why) {
    // Number of groups open at the current byte.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        // char may be signed, and then bytes from 0x80 up are negative; the cast makes the
        // comparison work on every platform.
        if (static_cast<unsigned char>(c) >= 0x80) {
            *why = QStringLiteral("8-bit byte at %1").arg(i);
            return false;
        }
        // Skips the byte after a backslash too, so \{ and \} do not count as groups. In a control
        // word or a \'hh escape this only passes over a letter or the quote.
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '{')
            ++depth;
        // The depth goes down only for a closing brace, because && does not evaluate its right
        // side for other bytes.
        if (c == '}' && --depth < 0) {
            *why = QStringLiteral("unbalanced } at %1").arg(i);
            return false;
        }
        // At most one byte, such as a newline, may follow the last brace: in 10 bytes it may stand
        // at index 8 or 9, but at 7 this fails. Text before the first opening brace is caught as
        // well, since the depth is still 0 there.
        if (depth == 0 && i + 2 < rtf.size()) {
            *why = QStringLiteral("text after the closing brace at %1").arg(i);
            return false;
        }
    }
    if (depth != 0)
        *why = QStringLiteral("unclosed groups");
    return depth == 0;
}

} // namespace

class TestRtfWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void snippet_data();
    void snippet();
    void paragraphsAndHeader();
    void separateListsAndEmptyParagraphs();
    void tableRowsBecomeTabbedLines();
};

void TestRtfWriter::snippet_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("style"); // 1 bold, 2 italic, 4 underline, 8 strike, 16 superscript
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("list"); // QTextListFormat::Style, 0 for none
    QTest::addColumn<QStringList>("patterns");

    // An invalid colour, which snippet() takes as leave unset.
    const QColor none;
    // For rows where only the text matters. The values follow the order of the columns above, so a
    // new column has to be added here and in every newRow below.
    const auto row = [&](const char *name, const QString &text, const QStringList &patterns) {
        QTest::newRow(name) << text << QString() << 0.0 << 0 << none << none << int(Qt::AlignLeft)
                            << 0 << patterns;
    };
    // The part [^ ]* passes over the formatting words up to the space that ends the last of them.
    row("escapes", QStringLiteral("a\\b{c}"), {R"(\\plain[^ ]* a\\\\b\\\{c\\\})"});
    row("cyrillic with fallback bytes", QStringLiteral("Яя"), {R"(\\u1071\\'df\\u1103\\'ff)"});
    // Windows-1251 has no ü, so the fallback is a question mark.
    row("outside the code page", QStringLiteral("ü"), {R"(\\u252\?)"});
    // U+1F600 is the pair D83D DE00. As signed 16-bit numbers these are 55357 - 65536 = -10179 and
    // 56832 - 65536 = -8704, each with its own fallback.
    row("surrogate pair", QString::fromUcs4(U"\U0001F600"), {R"(\\u-10179\?\\u-8704\?)"});
    row("no-break space and 0x98", QStringLiteral("a\u00A0b\u0098"),
        {R"( a\\u160\\'a0b\\u152\\'98)"});
    row("tab and line separator", QStringLiteral("a\tb\u2028c"), {R"( a\\tab b\\line c)"});
    // Without the space the digit would be read as the parameter of the word, as in \tab1, and
    // vanish from the text.
    row("digits after a word", QStringLiteral("\t1"), {R"(\\tab 1)"});

    QTest::newRow("bold italic underline strike")
        << QStringLiteral("x") << QString() << 0.0 << (1 | 2 | 4 | 8) << none << none
        << int(Qt::AlignLeft) << 0 << QStringList{R"(\\b\\i\\ul\\strike x)"};
    QTest::newRow("superscript") << QStringLiteral("x") << QString() << 0.0 << 16 << none << none
                                 << int(Qt::AlignLeft) << 0 << QStringList{R"(\\super x)"};
    // 14.5 points are 29 half points. The second pattern is a negative one: it fails if the
    // default \fs20 stands right before the text.
    QTest::newRow("size in half points")
        << QStringLiteral("x") << QString() << 14.5 << 0 << none << none << int(Qt::AlignLeft) << 0
        << QStringList{R"(\\fs29 x)", R"(^(?!.*\\fs20 x))"};
    QTest::newRow("default size") << QStringLiteral("x") << QString() << 0.0 << 0 << none << none
                                  << int(Qt::AlignLeft) << 0 << QStringList{R"(\\f0\\fs20 x)"};
    // The default font keeps number 0 in the font table even though the text uses the other one,
    // which becomes 1.
    QTest::newRow("family") << QStringLiteral("x") << QStringLiteral("Times New Roman") << 0.0 << 0
                            << none << none << int(Qt::AlignLeft) << 0
                            << QStringList{R"(\{\\f0\\fswiss\\fcharset204 MS Sans Serif;\})",
                                           R"(\{\\f1\\froman\\fcharset204 Times New Roman;\})",
                                           R"(\\f1\\fs20 x)"};
    // The table starts with an empty entry, number 0, for the automatic colour, so red is 1 and
    // the background 2. The background is written as \chcbpat and again as \cb.
    QTest::newRow("colours")
        << QStringLiteral("x") << QString() << 0.0 << 0 << QColor(255, 0, 0) << QColor(0, 128, 255)
        << int(Qt::AlignLeft) << 0
        << QStringList{R"(\{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue255;\})",
                       R"(\\cf1\\chshdng0\\chcbpat2\\cb2 x)"};
    // One table entry serves both uses, so text and background point to number 1.
    QTest::newRow("same colour twice")
        << QStringLiteral("x") << QString() << 0.0 << 0 << QColor(9, 9, 9) << QColor(9, 9, 9)
        << int(Qt::AlignLeft) << 0
        << QStringList{R"(\{\\colortbl;\\red9\\green9\\blue9;\})", R"(\\cf1\\chshdng0\\chcbpat1)"};

    const struct {
        const char *name;
        Qt::Alignment alignment;
        const char *word;
    } alignments[] = {{"left", Qt::AlignLeft, "ql"},
                      {"centre", Qt::AlignHCenter, "qc"},
                      {"right", Qt::AlignRight, "qr"},
                      {"justify", Qt::AlignJustify, "qj"}};
    for (const auto &a : alignments) {
        // Here %1 takes the word, so the pattern for "left" is \\pard\\ql\\plain.
        QTest::newRow(a.name) << QStringLiteral("x") << QString() << 0.0 << 0 << none << none
                              << int(a.alignment) << 0
                              << QStringList{QStringLiteral(R"(\\pard\\%1\\plain)").arg(a.word)};
    }

    // A list is written in three ways: the list table with \ls, the older \pn group, and \pntext
    // with the marker as plain text for readers that know neither. In the level text \'01 is the
    // length, one character, the bullet.
    QTest::newRow("bullet")
        << QStringLiteral("x") << QString() << 0.0 << 0 << none << none << int(Qt::AlignLeft)
        << int(QTextListFormat::ListDisc)
        << QStringList{
               R"(\{\\\*\\listtable\s*\{\\list\\listtemplateid1\\listsimple\{\\listlevel\\levelnfc23)",
               R"(\{\\leveltext\\'01\\u8226\\'95;\})",
               R"(\{\\listoverride\\listid1\\listoverridecount0\\ls1\})",
               R"(\\pard\\ql\\fi-360\\li360\\ls1\\ilvl0)",
               R"(\{\\\*\\pn\\pnlvlblt\\pnf0\\pnindent360\{\\pntxtb\\u8226\\'95\}\})",
               R"(\{\\pntext\\f0\\u8226\\'95\\tab\}\\plain)"};
    // The level text has length 2: the placeholder \'00 for the number and a full stop.
    // \levelnumbers says that the placeholder is at position 1. The plain marker is "1." because
    // this is the first item.
    QTest::newRow("numbered") << QStringLiteral("x") << QString() << 0.0 << 0 << none << none
                              << int(Qt::AlignLeft) << int(QTextListFormat::ListDecimal)
                              << QStringList{
                                     R"(\\levelnfc0\\)",
                                     R"(\{\\leveltext\\'02\\'00.;\}\{\\levelnumbers\\'01;\})",
                                     R"(\\pndec\\pnf0\\pnindent360\\pnstart1\{\\pntxta \.\})",
                                     R"(\{\\pntext\\f0 1.\\tab\})"};
    QTest::newRow("upper roman") << QStringLiteral("x") << QString() << 0.0 << 0 << none << none
                                 << int(Qt::AlignLeft) << int(QTextListFormat::ListUpperRoman)
                                 << QStringList{R"(\\levelnfc1\\)", R"(\\pnucrm)",
                                                R"(\{\\pntext\\f0 I.\\tab\})"};
}

void TestRtfWriter::snippet() {
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(int, style);
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QFETCH(int, alignment);
    QFETCH(int, list);
    QFETCH(QStringList, patterns);

    QTextDocument *document = paneDocument(this);
    QTextCursor cursor(document);
    QTextBlockFormat block;
    block.setAlignment(Qt::Alignment(alignment));
    // Has to come before createList, which stores the list membership in the block format; setting
    // this format later would take the paragraph out of the list.
    cursor.setBlockFormat(block);
    // List styles are negative numbers, so any real style is true here and 0 means no list.
    if (list)
        cursor.createList(QTextListFormat::Style(list));
    QTextCharFormat format;
    if (!family.isEmpty())
        format.setFontFamilies({family});
    if (points > 0)
        format.setFontPointSize(points);
    if (style & 1)
        format.setFontWeight(QFont::Bold);
    // These three are set even when the bit is 0, so an explicit false has to be written like an
    // unset property. The bold weight is set only when asked for.
    format.setFontItalic(style & 2);
    format.setFontUnderline(style & 4);
    format.setFontStrikeOut(style & 8);
    if (style & 16)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (foreground.isValid())
        format.setForeground(foreground);
    if (background.isValid())
        format.setBackground(background);
    cursor.insertText(text, format);

    const QByteArray rtf = documents::writeRtf(*document);
    QString why;
    QVERIFY2(wellFormed(rtf, &why), qPrintable(why + QLatin1Char('\n') + QString::fromLatin1(rtf)));
    // Line breaks in the file become single spaces, so patterns need not know where the writer
    // breaks lines, and .* in a pattern can reach across the whole file.
    const QString written = QString::fromLatin1(rtf).simplified();
    for (const QString &pattern : patterns) {
        const QRegularExpression re(pattern);
        // An invalid expression matches nothing and would look like a mistake of the writer, so it
        // is reported apart.
        QVERIFY2(re.isValid(), qPrintable(pattern));
        QVERIFY2(re.match(written).hasMatch(), qPrintable(pattern + QLatin1Char('\n') + written));
    }
}

void TestRtfWriter::paragraphsAndHeader() {
    QTextDocument *document = paneDocument(this);
    QTextCursor cursor(document);
    cursor.insertText(QStringLiteral("один"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("two"));
    // The expected numbers are twips, 15 to a pixel (1440 / 96): left 20 gives \li300, right 10
    // \ri150, indent -4 \fi-60, top 2 \sb30 and bottom 6 \sa90.
    QTextBlockFormat indented;
    indented.setLeftMargin(20);
    indented.setRightMargin(10);
    indented.setTextIndent(-4);
    indented.setTopMargin(2);
    indented.setBottomMargin(6);
    // Applies to the paragraph of the cursor only, so "один" keeps the default format.
    cursor.setBlockFormat(indented);

    const QByteArray rtf = documents::writeRtf(*document);
    QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251\\deff0"), rtf.constData());
    // The newline in the search string keeps \pard from being counted.
    QCOMPARE(rtf.count("\\par\n"), 1); // between the paragraphs, none after the last
    QVERIFY2(rtf.contains("\\pard\\ql\\fi-60\\li300\\ri150\\sb30\\sa90\\plain"), rtf.constData());
    QVERIFY(rtf.trimmed().endsWith("two}"));
}

void TestRtfWriter::separateListsAndEmptyParagraphs() {
    QTextDocument *document = paneDocument(this);
    QTextCursor cursor(document);
    cursor.createList(QTextListFormat::ListDecimal);
    cursor.insertText(QStringLiteral("a"));
    // Continues the list, so "b" becomes its second item.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("b"));
    // The fresh block format ends the list. This paragraph stays empty and separates the two
    // lists.
    cursor.insertBlock(QTextBlockFormat());
    QTextCharFormat big;
    big.setFontPointSize(20);
    cursor.setBlockCharFormat(big); // an empty line in a big font
    cursor.insertBlock(QTextBlockFormat());
    cursor.createList(QTextListFormat::ListDecimal);
    // The empty format drops the 20 points that the new paragraph would inherit, so "c" is
    // expected in the default \fs20.
    cursor.insertText(QStringLiteral("c"), QTextCharFormat());

    const QByteArray rtf = documents::writeRtf(*document);
    QVERIFY2(rtf.contains("{\\pntext\\f0 1.\\tab}\\plain\\f0\\fs20 a"), rtf.constData());
    QVERIFY2(rtf.contains("{\\pntext\\f0 2.\\tab}\\plain\\f0\\fs20 b"), rtf.constData());
    // The second list is a list of its own and starts again at 1.
    QVERIFY2(rtf.contains("\\ls2\\ilvl0"), rtf.constData());
    QVERIFY2(rtf.contains("{\\pntext\\f0 1.\\tab}\\plain\\f0\\fs20 c"), rtf.constData());
    // An empty paragraph has no text to carry a format, so its size comes from the block's
    // character format: 20 points are \fs40, with \par right behind.
    QVERIFY2(rtf.contains("\\pard\\ql\\plain\\f0\\fs40\\par"), rtf.constData());
}

void TestRtfWriter::tableRowsBecomeTabbedLines() {
    QTextDocument *document = paneDocument(this);
    QTextCursor cursor(document);
    cursor.insertText(QStringLiteral("before"));
    QTextTable *table = cursor.insertTable(2, 2);
    const char *cells[] = {"a", "b", "c", "d"};
    // Fills the cells row by row: i = 2 goes to row 1, column 0, and gets "c".
    for (int i = 0; i < 4; ++i)
        table->cellAt(i / 2, i % 2).firstCursorPosition().insertText(QLatin1String(cells[i]));
    const QString text = QString::fromLatin1(documents::writeRtf(*document));
    // Cells of one row share a line: a tab instead of a paragraph break, then \plain with the
    // format of the next cell, and \par only after the last cell.
    const QRegularExpression row(QStringLiteral(R"(a\\tab\\plain[^ ]* b\\par)"));
    QVERIFY2(row.match(text).hasMatch(), qPrintable(text));
    QVERIFY2(QRegularExpression(QStringLiteral(R"(c\\tab\\plain[^ ]* d)")).match(text).hasMatch(),
             qPrintable(text));
}

QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
