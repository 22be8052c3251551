#pragma once
// Document helpers shared by the tests: a document dressed as a pane, its text by blocks,
// the format at a position and a small RTF file with formatting.

#include <QByteArray>
#include <QFont>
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
inline bool isBoldAt(const QTextDocument &document, int position) {
    return formatAt(const_cast<QTextDocument &>(document), position).fontWeight() >= QFont::Bold;
}

// "plain жирный" in Windows-1251 RTF, the second word bold (from position 6).
inline const QByteArray kBoldWordRtf =
    "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}"
    "\\f0\\fs20 plain {\\b \\'e6\\'e8\\'f0\\'ed\\'fb\\'e9}\\par}";

} // namespace testing
