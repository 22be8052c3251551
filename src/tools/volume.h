#pragma once
// How long a text is: its printable characters (code 32 or more) and all of them, each
// line break counted as the two characters CR LF however the text stores it. The count
// needs only the standard library, so the converter's plain-text run, which loads no Qt,
// counts with this same code; documentvolume.h counts a pane's document and words the
// figures for the window.

#include <string_view>

namespace tools {

struct Volume {
    long long printable = 0;
    long long total = 0;
};

// CR LF and every other character that ends a line (base/linebreaks.h) are each one line
// break, counted as the two characters CR LF.
Volume volumeOf(std::u16string_view text);

} // namespace tools

#ifdef QT_CORE_LIB // defined for every target that links Qt Core
#include <QStringView>

namespace tools {

inline Volume countVolume(QStringView text) {
    return volumeOf(std::u16string_view(text.utf16(), std::size_t(text.size())));
}

} // namespace tools
#endif
