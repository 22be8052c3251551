// The rich clipboard: copy offers RTF, HTML and plain text; paste prefers RTF, then
// HTML, then plain text, replaces the selection and keeps the formatting.

#include "common/testdocuments.h"
#include "documents/richclipboard.h"
#include "documents/rtfreader.h"
#include "documents/rtfwriter.h"
#include "documents/textdocument.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>

#include <memory>

namespace {

using testing::formatAt;
using testing::paneDocument;

// "Жирный красный" in bold red, a no-break space, then a second paragraph.
QTextDocument *formattedDocument(QObject *parent) {
    QTextDocument *document = paneDocument(parent);
    QTextCursor cursor(document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(255, 0, 0));
    cursor.insertText(QStringLiteral("Жирный красный"), bold);
    // The empty format is passed explicitly, since insertText without one would carry on in bold
    // red.
    cursor.insertText(QStringLiteral("\u00A0x"), QTextCharFormat());
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("второй"));
    return document;
}

// Writes the text in italic, so a paste that used the RTF can be told both by its words and by its
// slant.
QByteArray rtfOf(const QString &text) {
    QTextDocument document;
    QTextCharFormat italic;
    italic.setFontItalic(true);
    QTextCursor(&document).insertText(text, italic);
    return documents::writeRtf(document);
}

// Raw text keeps U+00A0, which toPlainText would turn into an ordinary space and so hide its loss.
// Paragraph separators become line feeds to make the expected strings readable.
QString rawText(const QTextDocument &document) {
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

} // namespace

// Most tests build a source, turn a cursor's selection into mime data with mimeDataFor, and feed
// such data to insertMimeData on a second document. The expected text and the character format at
// chosen positions then show what arrived. Preference and rejection are tested on hand-made mime
// data, and the last test sends the data through the real clipboard, whose contents it replaces.
class TestRichClipboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copyOffersRtfHtmlAndText();
    void longListCopiedWithoutHtml();
    void pastePrefersRichest_data();
    void pastePrefersRichest();
    void pasteReplacesSelectionAndKeepsFormat();
    void nothingUsable();
    void throughTheSystemClipboard();
};

// Qt's HTML export is quadratic in a list's length: a copy of a long list leaves HTML out
// and keeps every item, numbered, in its RTF.
void TestRichClipboard::longListCopiedWithoutHtml() {
    // The short list must still offer HTML and the long one must not, so the reader learns that
    // the limit lies somewhere between 10 and 6000 items.
    for (const int items : {10, 6000}) {
        QTextDocument *document = paneDocument(this);
        QTextCursor cursor(document);
        cursor.insertText(QStringLiteral("пункт 1"));
        // Called once, on the first paragraph; each later insertBlock copies the block format and
        // with it the membership in the list.
        cursor.createList(QTextListFormat::ListDecimal);
        for (int i = 2; i <= items; ++i) {
            cursor.insertBlock();
            cursor.insertText(QStringLiteral("пункт %1").arg(i));
        }
        QCOMPARE(document->begin().textList()->count(), items);
        cursor.select(QTextCursor::Document);
        // The caller owns the returned data here, so it is held in a unique_ptr.
        std::unique_ptr<QMimeData> data(documents::mimeDataFor(cursor));
        QCOMPARE(data->hasHtml(), items == 10);
        documents::TextDocument pasted;
        QVERIFY(documents::readRtf(data->data(QStringLiteral("text/rtf")), &pasted));
        QCOMPARE(pasted.blockCount(), items);
        // Asking the last paragraph for its list proves that the RTF came back as one list: had
        // the reader begun a second one on the way, this count would be below the number of items.
        QCOMPARE(pasted.lastBlock().textList()->count(), items);
        QVERIFY(data->text().endsWith(QStringLiteral("пункт %1").arg(items)));
    }
}

void TestRichClipboard::copyOffersRtfHtmlAndText() {
    QTextDocument *document = formattedDocument(this);
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    std::unique_ptr<QMimeData> data(documents::mimeDataFor(cursor));

    for (const char *type : {"text/rtf", "application/rtf", "text/html", "text/plain"})
        QVERIFY2(data->hasFormat(QLatin1String(type)), type);
    // Programs ask for RTF under either name, so both must carry the same bytes.
    QCOMPARE(data->data(QStringLiteral("text/rtf")), data->data(QStringLiteral("application/rtf")));
    // The pane's font is the RTF's default font, written with Cyrillic text as fallback bytes.
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    QVERIFY2(rtf.contains("{\\f0\\fswiss\\fcharset204 MS Sans Serif;}"), rtf.constData());
    QVERIFY2(rtf.contains("\\b\\cf1\\u1046\\'c6"), rtf.constData());
    QCOMPARE(data->text(), QStringLiteral("Жирный красный\u00A0x\nвторой"));
    QVERIFY(data->html().contains(QStringLiteral("Жирный")));

    // The fragment alone works too, in the application's font.
    std::unique_ptr<QMimeData> plain(documents::mimeDataFor(cursor.selection()));
    QCOMPARE(plain->text(), data->text());
}

// The types column lists what the mime data will offer. "bad rtf" is no mime type but a mark for
// pastePrefersRichest, which stores bytes that aren't RTF under text/rtf.
void TestRichClipboard::pastePrefersRichest_data() {
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("italic");

    // Each type carries its own text so the test sees which one was taken.
    QTest::newRow("rtf before html and text")
        << QStringList{QStringLiteral("text/plain"), QStringLiteral("text/html"),
                       QStringLiteral("text/rtf")}
        << QStringLiteral("из rtf") << true;
    QTest::newRow("application/rtf")
        << QStringList{QStringLiteral("text/plain"), QStringLiteral("application/rtf")}
        << QStringLiteral("из rtf") << true;
    QTest::newRow("text/richtext")
        << QStringList{QStringLiteral("text/richtext")} << QStringLiteral("из rtf") << true;
    QTest::newRow("html before text")
        << QStringList{QStringLiteral("text/plain"), QStringLiteral("text/html")}
        << QStringLiteral("из html") << true;
    // The source "a\r\nb\rc\n\r\nd" holds four breaks: CR LF counts once, a lone CR and a lone LF
    // once each, and the CR LF after that LF leaves an empty paragraph between c and d.
    QTest::newRow("text with any line ends")
        << QStringList{QStringLiteral("text/plain")} << QStringLiteral("a\nb\nc\n\nd") << false;
    // Having the RTF type is not enough: when its content can't be read, the paste must go on to
    // the next type instead of failing or inserting the bytes.
    QTest::newRow("rtf type holding no rtf falls through")
        << QStringList{QStringLiteral("bad rtf"), QStringLiteral("text/plain")}
        << QStringLiteral("a\nb\nc\n\nd") << false;
}

void TestRichClipboard::pastePrefersRichest() {
    QFETCH(QStringList, types);
    QFETCH(QString, expected);
    QFETCH(bool, italic);

    QMimeData data;
    for (const QString &type : types) {
        if (type == QLatin1String("text/plain"))
            data.setText(QStringLiteral("a\r\nb\rc\n\r\nd"));
        else if (type == QLatin1String("text/html"))
            data.setHtml(QStringLiteral("<i>из html</i>"));
        else if (type == QLatin1String("bad rtf"))
            data.setData(QStringLiteral("text/rtf"), "not rtf at all");
        else
            data.setData(type, rtfOf(QStringLiteral("из rtf")));
    }
    // Holds for the row with bad RTF too, because plain text is offered beside it.
    QVERIFY(documents::canInsert(&data));
    QTextDocument *document = paneDocument(this);
    QTextCursor cursor(document);
    QVERIFY(documents::insertMimeData(cursor, &data));
    QCOMPARE(rawText(*document), expected);
    // The RTF and HTML sources are italic and the plain text is not, so the first character tells
    // whether formatting came along.
    QCOMPARE(formatAt(document, 0).fontItalic(), italic);
}

void TestRichClipboard::pasteReplacesSelectionAndKeepsFormat() {
    QTextDocument *source = formattedDocument(this);
    QTextCursor copy(source);
    copy.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor); // "Жирный "
    std::unique_ptr<QMimeData> data(documents::mimeDataFor(copy));

    QTextDocument *target = paneDocument(this);
    QTextCursor cursor(target);
    cursor.insertText(QStringLiteral("one two three"));
    // "one " fills positions 0 to 3, so an anchor at 4 and a position of 7 select exactly the
    // three letters of "two".
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor); // "two"
    QVERIFY(documents::insertMimeData(cursor, data.get()));
    // Two spaces are right here: one was copied with "Жирный " and the other stood before "three".
    QCOMPARE(rawText(*target), QStringLiteral("one Жирный  three"));
    const QTextCharFormat pasted = formatAt(target, 4);
    QCOMPARE(pasted.fontWeight(), int(QFont::Bold));
    QCOMPARE(pasted.foreground().color(), QColor(255, 0, 0));
    // Text before the insertion must keep its own weight; the pasted bold may not spread to it.
    QCOMPARE(formatAt(target, 0).fontWeight(), int(QFont::Normal));
    QCOMPARE(target->blockCount(), 1); // a piece of one line stays in the line
}

void TestRichClipboard::nothingUsable() {
    QVERIFY(!documents::canInsert(nullptr));
    QMimeData empty;
    QVERIFY(!documents::canInsert(&empty));
    QMimeData image;
    image.setData(QStringLiteral("image/png"), "\x89PNG");
    QVERIFY(!documents::canInsert(&image));
    QTextDocument *document = paneDocument(this);
    QTextCursor cursor(document);
    cursor.insertText(QStringLiteral("kept"));
    // The text is selected so that a paste which deleted the selection before finding a usable
    // type would lose "kept" and fail below.
    cursor.select(QTextCursor::Document);
    QVERIFY(!documents::insertMimeData(cursor, &image));
    QCOMPARE(document->toPlainText(), QStringLiteral("kept"));
}

void TestRichClipboard::throughTheSystemClipboard() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    QTextDocument *source = formattedDocument(this);
    QTextCursor copy(source);
    copy.select(QTextCursor::Document);
    // The clipboard takes ownership of the data, so no unique_ptr may hold it here.
    clipboard->setMimeData(documents::mimeDataFor(copy));
    // This pointer belongs to the clipboard and must not be deleted; it is used before anything
    // else is put there.
    const QMimeData *offered = clipboard->mimeData();
    QVERIFY(offered);
    if (!offered->hasFormat(QStringLiteral("text/rtf")))
        QSKIP("this platform's clipboard keeps no rich text");

    QTextDocument *target = paneDocument(this);
    QTextCursor cursor(target);
    QVERIFY(documents::insertMimeData(cursor, offered));
    QCOMPARE(rawText(*target), QStringLiteral("Жирный красный\u00A0x\nвторой"));
    QCOMPARE(formatAt(target, 0).fontWeight(), int(QFont::Bold));
    // The paragraph break must arrive as a real block and not as a line break within one.
    QCOMPARE(target->blockCount(), 2);
}

QTEST_MAIN(TestRichClipboard)
#include "tst_richclipboard.moc"
