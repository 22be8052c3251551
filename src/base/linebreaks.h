#pragma once
// Line breaks of text from files, the clipboard and messages: CR LF, a lone CR and a
// lone LF each count as one break. What ends a line is defined here once, in the standard
// library alone, for the window's counts and the converter's alike.

#include <cstddef>
#include <string_view>

#ifdef QT_CORE_LIB // defined for every target that links Qt Core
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

// The length of the CR LF, CR or LF break that starts at text[i]: 2 for CR LF, 1 for a
// lone CR or LF, 0 when none starts there.
constexpr std::size_t lineBreakAt(std::u16string_view text, std::size_t i) {
    if (i >= text.size())
        return 0;
    if (text[i] == u'\n')
        return 1;
    if (text[i] != u'\r')
        return 0;
    return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
}

#ifdef QT_CORE_LIB
// The text with each break (CR LF, CR or LF) replaced by lineBreak.
QString normaliseLineBreaks(QStringView text, QStringView lineBreak);
#endif

} // namespace base
