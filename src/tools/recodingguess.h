#pragma once
// Which recoding repairs a misread text: each of the six directions is tried on the text's
// words and the result scored against letter statistics of Russian, so a user need not
// guess which way a text in the wrong code page went wrong. The guess needs only the
// standard library, so the converter's plain-text run, which loads no Qt, uses this same
// code.

#include "tools/recoding.h"

#include <optional>
#include <string_view>

namespace tools {

struct RecodingGuess {
    // The text holds words that a recoding would change; without them there is nothing
    // to judge and no repair.
    bool judged = false;
    // The direction whose result reads most like Russian; none when the text reads right
    // as it is, or when no direction makes it read like Russian.
    std::optional<Recoding> repair;
};

// Judges an even sample of a long text, so a pane of millions of characters takes a few
// milliseconds.
RecodingGuess guessRecodingOf(std::u16string_view text);

} // namespace tools

#ifdef QT_CORE_LIB // defined for every target that links Qt Core
#include <QStringView>

namespace tools {

inline RecodingGuess guessRecoding(QStringView text) {
    return guessRecodingOf(std::u16string_view(text.utf16(), std::size_t(text.size())));
}

} // namespace tools
#endif
