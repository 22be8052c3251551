#pragma once
// Rich text on the clipboard: copy offers RTF, HTML and plain text; paste takes RTF,
// then HTML, then plain text, so formatting survives between programs.

class QMimeData;
class QTextCursor;
class QTextDocumentFragment;

namespace documents {

// Mime data for a piece of a document: text/rtf (and application/rtf), text/html,
// text/plain. The caller owns the result.
QMimeData *mimeDataFor(const QTextDocumentFragment &fragment);

bool canInsert(const QMimeData *data);
// Inserts at the cursor, replacing its selection. False when nothing usable was offered.
bool insertMimeData(QTextCursor &cursor, const QMimeData *data);

} // namespace documents
