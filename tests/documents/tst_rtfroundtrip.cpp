// Written RTF read back: the same text and the same formats the pane supports (font,
// size, styles, colours, alignment, list style), also for many format runs.

#include "documents/rtfreader.h"
#include "documents/rtfwriter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// The written document and the one read back both get this font as default, and formatKey falls
// back to it for anything a run leaves unset. Two different defaults would make the signatures
// differ even where the RTF is right.
QFont paneFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(10);
    return font;
}

// An unset colour has a NoBrush brush whose colour is still black, so "none" keeps it apart from
// an explicit black, which gives "#000000".
QString brushName(const QBrush &brush) {
    return brush.style() == Qt::NoBrush ? QStringLiteral("none") : brush.color().name();
}

// A character format as the pane shows it, resolved against the document's font.
QString formatKey(const QTextCharFormat &f, const QFont &font) {
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? font.family() : families.first();
    // A run without a size and a run set to the default 10 points get the same key, so the writer
    // may spell the default out.
    const double points =
        f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : font.pointSizeF();
    const int weight = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : font.weight();
    // The first run of mixedRuns gives "MS Sans Serif 10pt bold fg=#ff0000 bg=none". Weights from
    // DemiBold up all count as bold.
    return QStringLiteral("%1 %2pt%3%4%5%6 fg=%7 bg=%8")
        .arg(family)
        .arg(points)
        .arg(weight >= QFont::DemiBold ? QStringLiteral(" bold") : QString())
        .arg(f.fontItalic() ? QStringLiteral(" italic") : QString())
        .arg(f.fontUnderline() ? QStringLiteral(" underline") : QString())
        .arg(f.fontStrikeOut() ? QStringLiteral(" strike") : QString())
        .arg(brushName(f.foreground()), brushName(f.background()));
}

// Paragraphs with their alignment and list style, then runs of equal format with their
// text; runs are merged so that a different split into fragments does not matter.
QStringList signature(const QTextDocument &document) {
    QStringList out;
    const QFont font = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment h = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // QTextListFormat styles are negative numbers (ListDisc is -1), so 0 is free to mean a
        // paragraph outside a list.
        const int list = block.textList() ? int(block.textList()->format().style()) : 0;
        out << QStringLiteral("¶ align=%1 list=%2").arg(int(h)).arg(list);
        // Empty again for each paragraph and never equal to a real key, so the first fragment
        // starts a new entry and is not appended to the paragraph line.
        QString lastKey;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString key = formatKey(it.fragment().charFormat(), font);
            if (key == lastKey) {
                out.last().append(it.fragment().text());
            } else {
                out << key + QLatin1Char('|') + it.fragment().text();
                lastKey = key;
            }
        }
    }
    return out;
}

// Null, 0 and an invalid colour leave the property unset. The bits of styles are 1 bold, 2 italic,
// 4 underline and 8 strike-out, so 4 | 8 is underlined and struck out.
QTextCharFormat charFormat(const char *family, double points, int styles, QColor fg = {},
                           QColor bg = {}) {
    QTextCharFormat f;
    if (family)
        f.setFontFamilies({QString::fromUtf8(family)});
    if (points > 0)
        f.setFontPointSize(points);
    if (styles & 1)
        f.setFontWeight(QFont::Bold);
    if (styles & 2)
        f.setFontItalic(true);
    if (styles & 4)
        f.setFontUnderline(true);
    if (styles & 8)
        f.setFontStrikeOut(true);
    if (fg.isValid())
        f.setForeground(fg);
    if (bg.isValid())
        f.setBackground(bg);
    return f;
}

void mixedRuns(QTextCursor &c) {
    c.insertText(QStringLiteral("Привет, "), charFormat(nullptr, 0, 1, Qt::red));
    c.insertText(QStringLiteral("мир"),
                 charFormat("Times New Roman", 14, 2, QColor(0, 0, 128), Qt::yellow));
    // RTF counts sizes in half points, so 8.5 is the case that a whole-point conversion would lose
    // (17 half points).
    c.insertText(QStringLiteral("! "), charFormat("Courier New", 8.5, 4 | 8));
    // The empty format is passed on purpose: without it insertText would go on in Courier New,
    // underlined and struck out.
    c.insertText(QStringLiteral("plain"), QTextCharFormat());
    c.insertText(QStringLiteral(" all"),
                 charFormat("Arial", 20, 1 | 2 | 4 | 8, Qt::black, QColor(200, 255, 200)));
}

void specialCharacters(QTextCursor &c) {
    c.insertText(QStringLiteral("a\tb\u2028c\u00A0d\u0098e {x} \\y "
                                "ü€№ 😀 \u25AA end"),
                 charFormat(nullptr, 0, 0));
}

// Every control character a pane can hold but CR and LF (which break the paragraph)
// and NUL, and DEL.
void controlCharacters(QTextCursor &c) {
    // The letters at both ends show whether a control character swallowed its neighbour.
    QString text = QStringLiteral("a");
    for (char16_t ch = 1; ch < 0x20; ++ch) {
        if (ch != u'\n' && ch != u'\r')
            text += QChar(ch);
    }
    text += QChar(0x7F);
    text += QStringLiteral("b");
    c.insertText(text, charFormat(nullptr, 0, 0));
}

void alignments(QTextCursor &c) {
    const Qt::Alignment all[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    bool first = true;
    for (Qt::Alignment a : all) {
        // A new document already has one empty paragraph, so a break before the first text would
        // leave an extra one at the top.
        if (!first)
            c.insertBlock();
        first = false;
        QTextBlockFormat f;
        f.setAlignment(a);
        c.setBlockFormat(f);
        c.insertText(QStringLiteral("Абзац %1").arg(int(a)));
    }
    // The explicit format stops the justified alignment of the paragraph before from carrying
    // over.
    c.insertBlock(QTextBlockFormat());
    c.insertBlock(QTextBlockFormat()); // empty paragraphs stay
    c.insertText(QStringLiteral("last"));
}

void lists(QTextCursor &c) {
    // Every bullet reads back as a disc, the one bullet the pane makes.
    const QTextListFormat::Style styles[] = {
        QTextListFormat::ListDisc,       QTextListFormat::ListDecimal,
        QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha,
        QTextListFormat::ListLowerRoman, QTextListFormat::ListUpperRoman,
    };
    c.insertText(QStringLiteral("intro"));
    for (QTextListFormat::Style s : styles) {
        // List membership is part of the block format, so the fresh format takes the new paragraph
        // out of the previous list before createList starts another.
        c.insertBlock(QTextBlockFormat());
        c.createList(s);
        c.insertText(QStringLiteral("пункт один"));
        // Without a format argument the new paragraph inherits the list and becomes its second
        // item.
        c.insertBlock();
        c.insertText(QStringLiteral("пункт два"));
        c.insertBlock(QTextBlockFormat());
        c.insertText(QStringLiteral("between"));
    }
}

void manyRuns(QTextCursor &c) {
    const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, QColor(17, 34, 51)};
    // The different periods keep mixing the properties, and every 40th run opens a paragraph, 75
    // times in all. For i = 39: a new paragraph, Cyrillic text, the default family, 8 + 4 = 12
    // points, styles 7 (bold, italic, underline), colour (17, 34, 51) and no background.
    for (int i = 0; i < 3000; ++i) {
        if (i % 40 == 39)
            c.insertBlock();
        const QString text = (i % 3 == 0) ? QStringLiteral("Съешь ещё ") : QStringLiteral("word ");
        c.insertText(text, charFormat(i % 5 == 0 ? "Arial" : nullptr, 8 + i % 7, i % 16,
                                      i % 6 == 0 ? QColor() : colours[i % 4],
                                      i % 9 == 0 ? QColor(Qt::cyan) : QColor()));
    }
}

// A text that ends with a line break: its last paragraph is empty.
void finalLineBreak(QTextCursor &c) {
    c.insertText(QStringLiteral("Щука"));
    c.insertBlock();
}

// Gives three paragraphs, the last two empty, so a single dropped or added break at the end shows
// in the raw text.
void emptyParagraphsAtTheEnd(QTextCursor &c) {
    c.insertText(QStringLiteral("ёж"));
    c.insertBlock();
    c.insertBlock();
}

struct Case {
    const char *name;
    void (*build)(QTextCursor &);
};
// The position in this table is the test data of roundTrip, and the name becomes the row name.
const Case kCases[] = {
    {"mixed runs", mixedRuns},
    {"special characters", specialCharacters},
    {"control characters", controlCharacters},
    {"alignments", alignments},
    {"lists", lists},
    {"many runs", manyRuns},
    {"final line break", finalLineBreak},
    {"empty paragraphs at the end", emptyParagraphsAtTheEnd},
};

} // namespace

class TestRtfRoundTrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void writtenTwiceIsTheSame();
};

void TestRtfRoundTrip::roundTrip_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kCases)); ++i)
        QTest::newRow(kCases[i].name) << i;
}

void TestRtfRoundTrip::roundTrip() {
    QFETCH(int, index);
    QTextDocument original;
    original.setDefaultFont(paneFont());
    QTextCursor cursor(&original);
    // Builders start at the only, empty paragraph of a new document and rely on that.
    kCases[index].build(cursor);

    const QByteArray rtf = documents::writeRtf(original);
    QTextDocument read;
    read.setDefaultFont(paneFont());
    QString error;
    QVERIFY2(documents::readRtf(rtf, &read, &error), qPrintable(error));
    // toRawText keeps the no-break space and the line separator, which toPlainText would turn into
    // an ordinary space and a newline.
    QCOMPARE(read.toRawText(), original.toRawText());
    QCOMPARE(signature(read), signature(original));
}

// Reading and writing again changes nothing: what the pane saves, it reads back the same.
void TestRtfRoundTrip::writtenTwiceIsTheSame() {
    QTextDocument original;
    original.setDefaultFont(paneFont());
    QTextCursor cursor(&original);
    mixedRuns(cursor);
    // The break keeps the last character format of mixedRuns, so the "intro" of lists goes on in
    // that format.
    cursor.insertBlock();
    lists(cursor);
    const QByteArray once = documents::writeRtf(original);
    QTextDocument read;
    read.setDefaultFont(paneFont());
    QVERIFY(documents::readRtf(once, &read));
    const QByteArray twice = documents::writeRtf(read);
    // Compared line by line so that a failure shows the first line that differs and not two whole
    // files. The bound keeps the index inside the shorter one; the size check after the loop
    // catches surplus lines.
    const QList<QByteArray> a = once.split('\n'), b = twice.split('\n');
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        QCOMPARE(b[i], a[i]);
    QCOMPARE(b.size(), a.size());
}

QTEST_MAIN(TestRtfRoundTrip)
#include "tst_rtfroundtrip.moc"
