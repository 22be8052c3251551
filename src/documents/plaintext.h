#pragma once
// Plain text written from a document (a TXT save, the converter's text output).

#include <QString>
#include <QStringView>

class QTextDocument;

namespace documents {

// Each paragraph and line break as lineBreak (CR LF for TXT files).
QString documentPlainText(const QTextDocument &document, QStringView lineBreak = u"\r\n");

} // namespace documents
