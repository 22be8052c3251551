#pragma once
// Writes a QTextDocument as RTF that word processors read with the same text and
// formatting: font and colour tables, character and paragraph formats, bullets,
// non-ASCII as \uN with a Windows-1251 fallback byte.

#include <QByteArray>

class QTextDocument;

namespace documents {

// Text without a font or size of its own is written in the document's default font.
// Lengths are converted at 96 pixels per inch (15 twips per pixel).
QByteArray writeRtf(const QTextDocument &document);

} // namespace documents
