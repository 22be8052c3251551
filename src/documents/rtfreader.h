#pragma once
// Reads RTF into a QTextDocument: text, character formatting, paragraphs, lists,
// tables as tab-separated rows. Malformed input never crashes, hangs or grows memory
// without bound; it is read as far as it makes sense.

#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace documents {

// True when the bytes are RTF at all (they begin with "{\rtf").
bool looksLikeRtf(QByteArrayView bytes);

// Replaces the document's content with the RTF's. False (with a reason) only when
// the bytes are not RTF; the document is then left unchanged.
bool readRtf(QByteArrayView bytes, QTextDocument *document, QString *error = nullptr);

} // namespace documents
