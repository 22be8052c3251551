#pragma once
// Builds a QTextDocument from what the RTF reader makes of a file: runs of text in a
// character format, paragraph ends with their block format and list, and the tab and
// line breaks that stand for table cells. Knows nothing of RTF syntax.

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>

#include <map>
#include <utility>

class QTextDocument;
class QTextList;

namespace documents::rtf {

// A paragraph's layout as the builder applies it.
struct ParagraphLayout {
    QTextBlockFormat format;
    // ListStyleUndefined: not a list item.
    QTextListFormat::Style listStyle = QTextListFormat::ListStyleUndefined;
    // Items with the same key and style belong to one list.
    std::pair<int, int> listKey;
    int listLevel = 0;
};

class DocumentBuilder {
public:
    explicit DocumentBuilder(QTextDocument *document);

    // Text from here on has this format.
    void setCharFormat(const QTextCharFormat &format);
    // Characters that would break the document's structure or its plain text are mapped
    // to harmless ones.
    void appendText(QStringView text);
    // Cells and nested rows only separate text: a break is written when more text
    // follows in the same row, so a row never ends in a stray tab.
    void addSeparator(char16_t c);
    void clearSeparators() { m_separators.clear(); }
    // markFormat: the format an empty paragraph's mark shows in, when it changed.
    void endParagraph(const ParagraphLayout &layout, const QTextCharFormat *markFormat);
    // A paragraph's properties begin (\pard): after a paragraph mark, a paragraph follows
    // even when it holds nothing. That is how a text that ends with a line break is
    // written (its empty last paragraph, after the last mark), and Word shows it so.
    void startParagraph();
    // Ends the last paragraph and the edit block the build is. A final paragraph end
    // adds no empty paragraph unless one was begun after it (startParagraph).
    void finish(const ParagraphLayout &layout);

    bool paragraphEmpty() const { return m_paragraphEmpty; }
    bool hasText() const { return !m_run.isEmpty(); }

private:
    void flushRun();
    void startBlockIfPending();
    void applyLayout(const ParagraphLayout &layout);
    void addToList(const ParagraphLayout &layout);

    QTextCursor m_cursor;
    QString m_run;
    QTextCharFormat m_runFormat;
    QString m_separators; // cell and nested-row breaks waiting for the next text
    bool m_blockPending = false;
    bool m_pendingStarted = false; // a paragraph begun after the pending mark
    bool m_paragraphEmpty = true;
    bool m_finished = false;
    std::map<std::pair<int, int>, QTextList *> m_lists;
};

} // namespace documents::rtf
