// Document files: the loading rule (RTF by content, plain text by byte-order mark or
// UTF-8 check), TXT saving that loses nothing, and saves that never leave a broken file.

#include "common/testfiles.h"
#include "documents/documentfile.h"
#include "documents/rtfwriter.h"
#include "engine/textpass.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using documents::Encoding;
using documents::Format;

namespace {

using testing::FileSizeLimit;
using testing::readBytes;
using testing::writeBytes;

// A formatted document whose every detail a failed load must keep.
void fillFormatted(QTextDocument *document) {
    QTextCursor cursor(document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Weight, colour and the split into blocks all show in toHtml(), so comparing the HTML before
    // and after a failed load notices the loss of any of them.
    bold.setForeground(Qt::red);
    cursor.insertText(QStringLiteral("Старый текст"), bold);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("second"));
}

} // namespace

// Checks loading and saving through files and through byte arrays. A function with a _data partner
// runs once for each row of that table. The test object lives for the whole run, so m_dir is
// shared and the tests keep to file names of their own in it.
class TestDocumentFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void txtRoundTrip_data();
    void txtRoundTrip();
    void txtSaveKeepsEveryCharacter_data();
    void txtSaveKeepsEveryCharacter();
    void plainTextLinesAndCharacters();
    void txtSavePutsListMarkers_data();
    void txtSavePutsListMarkers();
    void listMarkersFromDocument();
    void loadRuleIgnoresTheName_data();
    void loadRuleIgnoresTheName();
    void failedLoadLeavesDocumentUnchanged_data();
    void failedLoadLeavesDocumentUnchanged();
    void loadClearsUndoHistory();
    void rtfSaveWritesTheWriterOutput();
    void failedSaveKeepsTheOldFile();
    void saveIntoMissingFolderFails();

private:
    QTemporaryDir m_dir;
};

void TestDocumentFile::txtRoundTrip_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Encodings travel through the tables as int, which QTest can store and print without further
    // declarations.
    QTest::addColumn<int>("encoding");

    // The mark is absent from the expected text and survives only as Utf8Bom, from which the save
    // has to put EF BB BF back.
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF\xD0\xAF\r\nb\xC2\xA0")
                                    << QStringLiteral("Я\nb\u00A0") << int(Encoding::Utf8Bom);
    // Without a mark, D0 AF and E2 82 AC are still well-formed UTF-8 sequences, so Utf8 is
    // expected and not Ansi.
    QTest::newRow("utf-8 without bom")
        << QByteArray("\xD0\xAF\r\n\xE2\x82\xAC") << QStringLiteral("Я\n€") << int(Encoding::Utf8);
    // FF never occurs in UTF-8, so these bytes have to be read as Windows-1251. That code page has
    // no character for 98; it is expected as U+0098 so that the same byte can be written back.
    QTest::newRow("windows-1251 with 0x98 and nbsp")
        << QByteArray("\xDF\xFF\r\n\x98\xA0\xB9") << QStringLiteral("Яя\n\u0098\u00A0№")
        << int(Encoding::Ansi);
    // The length is given because the data holds null bytes, at which a construction from the bare
    // literal would stop.
    QTest::newRow("utf-16le") << QByteArray("\xFF\xFE\x2F\x04\r\0\n\0x\0", 10)
                              << QStringLiteral("Я\nx") << int(Encoding::Utf16LE);
    // The same text as in the row above with the bytes of each unit swapped: 04 2F for the letter
    // and 00 0D for the carriage return.
    QTest::newRow("utf-16be") << QByteArray("\xFE\xFF\x04\x2F\0\r\0\n\0x", 10)
                              << QStringLiteral("Я\nx") << int(Encoding::Utf16BE);
    // Pure ASCII is valid UTF-8 too, but the expected answer is Ansi. The empty file below is
    // treated likewise.
    QTest::newRow("ascii") << QByteArray("plain\r\n\r\nend") << QStringLiteral("plain\n\nend")
                           << int(Encoding::Ansi);
    QTest::newRow("empty") << QByteArray() << QString() << int(Encoding::Ansi);
}

// A file read and saved again as TXT in its remembered encoding comes back byte for byte.
void TestDocumentFile::txtRoundTrip() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, encoding);

    const QString path = m_dir.filePath(QStringLiteral("round.txt"));
    writeBytes(path, bytes);
    QTextDocument document;
    documents::LoadInfo info;
    QString error;
    QVERIFY2(documents::loadDocumentFile(path, &document, &info, &error), qPrintable(error));
    QCOMPARE(int(info.encoding), encoding);
    QVERIFY(!info.rtf);
    // toRawText() ends blocks with U+2029 and, unlike toPlainText(), does not turn no-break spaces
    // into ordinary ones, so the A0 rows can be checked.
    QCOMPARE(document.toRawText().replace(QChar::ParagraphSeparator, u'\n'), text);

    const QString out = m_dir.filePath(QStringLiteral("round-out.txt"));
    // No row expects None, so the comparison below also proves that the save reported its
    // encoding.
    Encoding used = Encoding::None;
    QVERIFY2(documents::saveDocumentFile(out, document, Format::Txt, info.encoding, &used, &error),
             qPrintable(error));
    QCOMPARE(int(used), encoding);
    // Rows with line breaks use CRLF throughout, since the document keeps blocks and not the kind
    // of line ending; a bare LF would come back as CRLF.
    QCOMPARE(readBytes(out), bytes);
}

void TestDocumentFile::txtSaveKeepsEveryCharacter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("used");
    QTest::addColumn<QByteArray>("bytes");

    // U+2028 is a line break inside one block, and it is written as CRLF just as a block end is.
    QTest::newRow("none writes windows-1251") << QStringLiteral("Ёж\u2028x") << int(Encoding::None)
                                              << int(Encoding::Ansi) << QByteArray("\xA8\xE6\r\nx");
    // U+0098 counts as writable in Windows-1251, as byte 98, and so does not cause the fallback to
    // UTF-8.
    QTest::newRow("ansi writes windows-1251")
        << QStringLiteral("\u00A0\u0098") << int(Encoding::Ansi) << int(Encoding::Ansi)
        << QByteArray("\xA0\x98");
    // One character outside Windows-1251 moves the whole text to UTF-8: the first letter becomes
    // D0 81 instead of A8. The emoji is a surrogate pair in memory and must come out as the single
    // sequence F0 9F 98 80.
    QTest::newRow("ansi falls back to utf-8 with bom")
        << QStringLiteral("Ё ü 😀") << int(Encoding::Ansi) << int(Encoding::Utf8Bom)
        << QByteArray("\xEF\xBB\xBF\xD0\x81 \xC3\xBC \xF0\x9F\x98\x80");
    QTest::newRow("none falls back to utf-8 with bom")
        << QStringLiteral("ä") << int(Encoding::None) << int(Encoding::Utf8Bom)
        << QByteArray("\xEF\xBB\xBF\xC3\xA4");
}

void TestDocumentFile::txtSaveKeepsEveryCharacter() {
    QFETCH(QString, text);
    QFETCH(int, encoding);
    QFETCH(int, used);
    QFETCH(QByteArray, bytes);

    QTextDocument document;
    documents::setPlainText(&document, text);
    Encoding written = Encoding::None;
    const QByteArray saved =
        documents::saveDocumentBytes(document, Format::Txt, Encoding(encoding), &written);
    QCOMPARE(saved, bytes);
    QCOMPARE(int(written), used);

    // Loading what was written gives the same text back.
    QTextDocument again;
    documents::LoadInfo info;
    QVERIFY(documents::loadDocumentBytes(saved, &again, &info));
    QCOMPARE(int(info.encoding), used);
    // Bytes are compared here and not blocks: in the U+2028 row the first document has one block
    // and the reloaded one has two, yet both must save alike.
    QCOMPARE(documents::saveDocumentBytes(again, Format::Txt, info.encoding), bytes);
}

void TestDocumentFile::plainTextLinesAndCharacters() {
    QTextDocument document;
    // A lone CR, a lone LF and a CRLF each end one block. The two CRLF after d leave an empty
    // block between them, and the closing CR leaves an empty last one, seven in all. U+2028 does
    // not split its block.
    documents::setPlainText(&document, u"a\rb\nc\r\nd\r\n\r\n\u00A0\u2028e\r");
    QStringList blocks;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        blocks << b.text();
    QCOMPARE(blocks, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                  QStringLiteral("d"), QString(), QStringLiteral("\u00A0\u2028e"),
                                  QString()}));
}

void TestDocumentFile::txtSavePutsListMarkers_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QByteArray>("txt");
    // A paragraph's \ls number picks an override, which names a list by its id, whose level sets
    // the marker. The rows below use \ls1 for numbers, \ls2 for bullets and \ls3 for letters.
    const QByteArray lists = "{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0}}"
                             "{\\list\\listid2{\\listlevel\\levelnfc23}}"
                             "{\\list\\listid3{\\listlevel\\levelnfc4}}}"
                             "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}"
                             "{\\listoverride\\listid2\\ls2}{\\listoverride\\listid3\\ls3}}";
    // Paragraph properties carry on past \par, so "two" is still in the list without a second
    // \ls1. Only \pard resets them, which leaves "after" without a marker.
    QTest::newRow("numbered, paragraphs around")
        << "{\\rtf1\\ansi\\ansicpg1251" + lists +
               "before\\par\\pard\\ls1 one\\par two\\par\\pard after}"
        << QByteArray("before\r\n1. one\r\n2. two\r\nafter");
    // The bullet is byte 95 in Windows-1251. The empty middle item still gets its marker and the
    // space behind it.
    QTest::newRow("bullets, an empty item")
        << "{\\rtf1\\ansi\\ansicpg1251" + lists + "\\pard\\ls2 \\'e0\\par\\par b}"
        << QByteArray("\x95 \xe0\r\n\x95 \r\n\x95 b");
    QTest::newRow("letters") << "{\\rtf1\\ansi\\ansicpg1251" + lists + "\\pard\\ls3 x\\par y}"
                             << QByteArray("a. x\r\nb. y");
    // Here the numbering comes from a \pn group in the paragraph itself, with no list tables.
    QTest::newRow("legacy numbering")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlbody\\pndec}x\\par y}") << QByteArray("1. x\r\n2. y");
}

// Plain text written from a document shows each list item's marker, as office suites'
// plain-text export does.
void TestDocumentFile::txtSavePutsListMarkers() {
    QFETCH(QByteArray, rtf);
    QFETCH(QByteArray, txt);
    QTextDocument document;
    QVERIFY(documents::loadDocumentBytes(rtf, &document, nullptr));
    // Ansi can hold the bullet as one byte, so none of the rows falls back to UTF-8 and the
    // expected bytes carry no mark.
    QCOMPARE(documents::saveDocumentBytes(document, Format::Txt, Encoding::Ansi), txt);
}

// The list's own suffix and prefix are used, numbers go on across a paragraph outside the
// list, and the passes still see the item's text alone.
void TestDocumentFile::listMarkersFromDocument() {
    QTextDocument document;
    QTextCursor c(&document);
    c.insertText(QStringLiteral("один"));
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListUpperRoman);
    format.setNumberPrefix(QStringLiteral("("));
    format.setNumberSuffix(QStringLiteral(")"));
    // createList() makes the current block the first item, so the text inserted above becomes item
    // I.
    QTextList *list = c.createList(format);
    // The fresh block format takes the new block out of the list; insertBlock() without an
    // argument would copy the current format and add another item.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("outside"));
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("два"));
    // Joins the third block to the same list as its second item. It is numbered II although it is
    // the third block, because only items count.
    list->add(c.block());
    QCOMPARE(documents::saveDocumentBytes(document, Format::Txt, Encoding::Utf8),
             QStringLiteral("(I) один\r\noutside\r\n(II) два").toUtf8());
    // The walked text parts blocks with CR, and the markers must be absent from it because they
    // are no part of any block's text.
    QCOMPARE(engine::walkedText(document), QStringLiteral("один\routside\rдва"));
}

void TestDocumentFile::loadRuleIgnoresTheName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rtf");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");

    // An opening brace and a backslash word are not enough to make a file RTF, and both must stay
    // in the text as they are.
    QTest::newRow("plain text named .rtf")
        << QStringLiteral("notes.rtf") << QByteArray("{not rtf} \\b x") << false
        << int(Encoding::Ansi) << QStringLiteral("{not rtf} \\b x");
    QTest::newRow("rtf named .txt")
        << QStringLiteral("rich.txt")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0 \\b \\'cf\\'f0\\'e8"
                      "\\b0 x\\par y}")
        << true << int(Encoding::Ansi) << QStringLiteral("Приx\ny");
    // The mark in front of the RTF header must not hide it. It is still reported, so info holds
    // rtf true together with Utf8Bom.
    QTest::newRow("rtf with utf-8 bom")
        << QStringLiteral("bom.rtf") << QByteArray("\xEF\xBB\xBF{\\rtf1\\ansi \\b z}") << true
        << int(Encoding::Utf8Bom) << QStringLiteral("z");
    // D0 AF would pass as UTF-8 in a plain file, but RTF without a mark is expected to report
    // Ansi. The empty text tells the test to skip the text comparison.
    QTest::newRow("rtf with utf-8 text is still ansi")
        << QStringLiteral("u.rtf") << QByteArray("{\\rtf1\\ansi \\b z\xD0\xAF}") << true
        << int(Encoding::Ansi) << QString();
}

void TestDocumentFile::loadRuleIgnoresTheName() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rtf);
    QFETCH(int, encoding);
    QFETCH(QString, text);

    const QString path = m_dir.filePath(name);
    writeBytes(path, bytes);
    QTextDocument document;
    documents::LoadInfo info;
    QString error;
    QVERIFY2(documents::loadDocumentFile(path, &document, &info, &error), qPrintable(error));
    QCOMPARE(info.rtf, rtf);
    QCOMPARE(int(info.encoding), encoding);
    if (!text.isEmpty())
        QCOMPARE(document.toRawText().replace(QChar::ParagraphSeparator, u'\n'), text);
    if (rtf) {
        // The rich load kept its formatting: the first character is bold.
        QTextCursor cursor(&document);
        // charFormat() describes the character before the cursor, so the cursor first moves past
        // one character. This relies on each RTF row starting with bold text.
        cursor.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    }
}

void TestDocumentFile::failedLoadLeavesDocumentUnchanged_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("missing.txt"));
    QTest::newRow("a folder") << m_dir.path();
    // The row only builds a path below plain.txt. The test writes that file before loading, so
    // that the path runs through something that is not a folder.
    QTest::newRow("inside a regular file") << m_dir.filePath(QStringLiteral("plain.txt/inner.txt"));
}

void TestDocumentFile::failedLoadLeavesDocumentUnchanged() {
    QFETCH(QString, path);
    writeBytes(m_dir.filePath(QStringLiteral("plain.txt")), "x");
    QTextDocument document;
    fillFormatted(&document);
    const QString before = document.toHtml();
    // Filled with recognisable values first, so that an info overwritten by the failed load would
    // show in the last two checks.
    documents::LoadInfo info{Encoding::Utf16BE, true};
    QString error;
    QVERIFY(!documents::loadDocumentFile(path, &document, &info, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(document.toHtml(), before);
    QCOMPARE(int(info.encoding), int(Encoding::Utf16BE));
    QVERIFY(info.rtf);
}

void TestDocumentFile::loadClearsUndoHistory() {
    QTextDocument document;
    // Gives the document an undo step, without which the check after the load would prove nothing.
    QTextCursor(&document).insertText(QStringLiteral("typed"));
    QVERIFY(document.isUndoAvailable());
    documents::LoadInfo info;
    QVERIFY(documents::loadDocumentBytes("loaded", &document, &info));
    QVERIFY(!document.isUndoAvailable());
    // Switching undo off also empties the history, so this makes sure that the load did not leave
    // it switched off.
    QVERIFY(document.isUndoRedoEnabled());
    QTextCursor(&document).insertText(QStringLiteral("more "));
    QVERIFY(document.isUndoAvailable()); // editing after the load can be undone again
}

void TestDocumentFile::rtfSaveWritesTheWriterOutput() {
    QTextDocument document;
    fillFormatted(&document);
    const QString path = m_dir.filePath(QStringLiteral("saved.rtf"));
    Encoding used = Encoding::None;
    QVERIFY(documents::saveDocumentFile(path, document, Format::Rtf, Encoding::Utf8, &used));
    // Compares with the writer's output for the same document: this proves that the bytes reach
    // the file unchanged, not that the RTF itself is right.
    QCOMPARE(readBytes(path), documents::writeRtf(document));
    QCOMPARE(int(used), int(Encoding::Utf8)); // the remembered encoding is not changed
}

// A write that fails half-way (the file size limit here, a full disk for a user) leaves
// the old file as it was and no temporary file behind.
void TestDocumentFile::failedSaveKeepsTheOldFile() {
    // A folder of its own, because the listing at the end must find exactly one file and m_dir may
    // hold those of other tests.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    writeBytes(path, "old content");
    QTextDocument document;
    // In Ansi each x is one byte, so the save needs 200000 bytes and cannot fit under the limit of
    // 4096 set below.
    documents::setPlainText(&document, QString(200000, u'x'));
    QString error;
    {
        // The inner block ends the limit before the results are read. A failing check returns
        // early, and the destructor lifts the limit then too.
        FileSizeLimit limit(4096);
        QVERIFY(limit.ok());
        QVERIFY(!documents::saveDocumentFile(path, document, Format::Txt, Encoding::Ansi, nullptr,
                                             &error));
    }
    QVERIFY(!error.isEmpty());
    QCOMPARE(readBytes(path), QByteArray("old content"));
    // Hidden files are listed as well, so a leftover temporary file whose name starts with a dot
    // would also be found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("old.txt")});
}

void TestDocumentFile::saveIntoMissingFolderFails() {
    QTextDocument document;
    documents::setPlainText(&document, u"x");
    QString error;
    // Folders missing on the way are not created for the user; the save has to fail and say why.
    QVERIFY(!documents::saveDocumentFile(m_dir.filePath(QStringLiteral("no/such/folder/x.txt")),
                                         document, Format::Txt, Encoding::Ansi, nullptr, &error));
    QVERIFY(!error.isEmpty());
    // A folder in the way of the file: the folder stays.
    const QString folder = m_dir.filePath(QStringLiteral("taken.rtf"));
    // The folder bears the very name the save is given, so writing the file would mean replacing
    // it.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(!documents::saveDocumentFile(folder, document, Format::Rtf, Encoding::Ansi));
    QVERIFY(QFileInfo(folder).isDir());
}

// The macro supplies main() and the application object that must exist before documents use fonts.
// The moc output is included below because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
