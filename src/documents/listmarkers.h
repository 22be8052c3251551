#pragma once
// The marker a list item shows before its text ("•", "1.", "iv)"), as plain text and
// RTF write it.

#include <QString>
#include <QTextListFormat>

class QTextBlock;

namespace documents {

// The item's number in the list's numbering style (decimal, letters, Roman numerals).
QString listItemNumber(QTextListFormat::Style style, int number);
// Qt shows a full stop after the number unless the list names another suffix.
QString listNumberSuffix(const QTextListFormat &format);
bool isBulletStyle(QTextListFormat::Style style);
// "•" for any bullet; else the list's prefix, the number and the list's suffix.
QString listItemMarker(const QTextListFormat &format, int number);

} // namespace documents
