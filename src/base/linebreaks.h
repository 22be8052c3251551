#pragma once
// Line breaks of text from files, the clipboard and messages: CR LF, a lone CR and a
// lone LF each count as one break. The rule needs only the standard library, so the
// converter's plain-text run, which loads no Qt, counts breaks by it too.

#include <cstddef>
#include <string_view>

namespace base {

// The length of the line break that starts at text[i]: 2 for CR LF, 1 for a lone CR or LF,
// 0 when none starts there.
constexpr std::size_t lineBreakAt(std::u16string_view text, std::size_t i) {
    if (i >= text.size())
        return 0;
    if (text[i] == u'\n')
        return 1;
    if (text[i] != u'\r')
        return 0;
    return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
}

} // namespace base

#ifdef QT_CORE_LIB // defined for every target that links Qt Core
#include <QString>
#include <QStringView>

namespace base {

// The text with each break (CR LF, CR or LF) replaced by lineBreak.
QString normaliseLineBreaks(QStringView text, QStringView lineBreak);

} // namespace base
#endif
