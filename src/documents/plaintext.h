#pragma once
// Plain text written from a document (a TXT save, the converter's text output): the
// text with its line breaks, and each list item's marker before the item's text, as
// office suites write plain text. The passes and counts see the text alone instead
// (engine::walkedText).

#include <QString>
#include <QStringView>

class QTextDocument;

namespace documents {

// Each paragraph and line break as lineBreak (CR LF for TXT files); a list item begins
// with its marker ("•", "1.", "b)") and a blank.
QString documentPlainText(const QTextDocument &document, QStringView lineBreak = u"\r\n");

} // namespace documents
