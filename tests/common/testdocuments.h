#pragma once
// Document helpers shared by the tests: a document dressed as a pane, its text by blocks
// and the format at a position.

#include <QString>
#include <QTextCharFormat>

class QObject;
class QTextDocument;

namespace testing {

// A document with the panes' default font ("MS Sans Serif", 10 pt).
QTextDocument *paneDocument(QObject *parent);

// Blocks joined by '\n'; line separators, tabs and no-break spaces stay as they are.
QString blockText(const QTextDocument &document);

// The format of the character at a position of the plain text.
QTextCharFormat formatAt(QTextDocument &document, int position);
inline QTextCharFormat formatAt(QTextDocument *document, int position) {
    return formatAt(*document, position);
}

} // namespace testing
