#pragma once
// Line breaks of text from files, the clipboard and messages: CR LF, a lone CR and a
// lone LF each count as one break.

#include <QString>
#include <QStringView>

namespace base {

// The text with each break (CR LF, CR or LF) replaced by lineBreak.
QString normaliseLineBreaks(QStringView text, QStringView lineBreak);

} // namespace base
