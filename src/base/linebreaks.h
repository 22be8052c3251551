#pragma once
// Line breaks of text from files, the clipboard and messages: CR LF, a lone CR and a
// lone LF each count as one break. What ends a line is defined here once, in the standard
// library alone, for the window's counts and the converter's alike.

#ifdef QT_CORE_LIB
#include <QString>
#include <QStringView>
#endif

namespace base {

// A character that ends a line where it stands, as a text pane shows it: LF and CR (CR LF
// is one break), U+2028 (a line break inside a paragraph), and U+2029, U+FDD0 and U+FDD1,
// of which the pane's document makes a paragraph break (the last two are the marks its
// frames begin and end with).
constexpr bool isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029' || c == u'\uFDD0' ||
           c == u'\uFDD1';
}

#ifdef QT_CORE_LIB
// The text with each break (CR LF, CR or LF) replaced by lineBreak.
QString normaliseLineBreaks(QStringView text, QStringView lineBreak);
#endif

} // namespace base
