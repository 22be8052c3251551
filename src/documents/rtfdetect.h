#pragma once
// Telling RTF from plain text by content. Apart from the reader, so that a plain-text
// tool can decide without the document classes.

#include <QByteArrayView>

namespace documents {

// True when the bytes are RTF at all: they begin with "{\rtf", after at most a UTF-8
// byte-order mark and blanks or line breaks. Anything else before it (even one stray
// byte) makes the file plain text, so no text file is ever taken apart as RTF.
bool looksLikeRtf(QByteArrayView bytes);

// Where "{\rtf" starts, or -1 when the bytes are not RTF.
qsizetype rtfStart(QByteArrayView bytes);

} // namespace documents
