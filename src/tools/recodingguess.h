#pragma once
// Which recoding repairs a misread text: each of the six directions is tried on the text's
// words and the result scored against letter statistics of Russian, so a user need not
// guess which way a text in the wrong code page went wrong.

#include "tools/recoding.h"
#include "tools/textrules.h"

#include <QStringView>

#include <optional>

namespace tools {

// Judges an even sample of a long text, so a pane of millions of characters takes a few
// milliseconds (guessRecodingOf, textrules.h).
inline RecodingGuess guessRecoding(QStringView text) {
    return guessRecodingOf(std::u16string_view(text.utf16(), std::size_t(text.size())));
}

} // namespace tools
