#pragma once
// Writes a QTextDocument as RTF that word processors read with the same text and
// formatting: font and colour tables, character and paragraph formats, bullets,
// non-ASCII as \uN with a Windows-1251 fallback byte.

#include <QByteArray>

class QTextDocument;
class QTextDocumentFragment;

namespace documents {

QByteArray writeRtf(const QTextDocument &document);

} // namespace documents
