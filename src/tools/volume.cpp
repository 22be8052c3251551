#include "tools/volume.h"

#include "base/linebreaks.h"

#include <algorithm>

namespace tools {

Volume volumeOf(std::u16string_view text) {
    Volume v;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        // CR LF is one break; every other character that ends a line is one on its own.
        const std::size_t lineBreak =
            base::isLineBreak(c) ? std::max<std::size_t>(1, base::lineBreakAt(text, i)) : 0;
        if (lineBreak > 0) {
            i += lineBreak - 1;
            v.total += 2;
        } else {
            ++v.total;
            if (c >= 32)
                ++v.printable;
        }
    }
    return v;
}

} // namespace tools
