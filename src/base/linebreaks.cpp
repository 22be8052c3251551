/*
 * Rewrites line breaks in one pass, copying the text between them in whole slices.
 */
#include "base/linebreaks.h"

namespace base {

QString normaliseLineBreaks(QStringView text, QStringView lineBreak) {
    const std::u16string_view view(text.utf16(), std::size_t(text.size()));
    QString out;
    out.reserve(text.size() + (lineBreak.size() > 1 ? text.size() / 16 : 0));
    std::size_t start = 0;
    for (std::size_t i = 0; i < view.size(); ++i) {
        const std::size_t length = lineBreakAt(view, i);
        if (length == 0)
            continue;
        out.append(text.mid(qsizetype(start), qsizetype(i - start)));
        out.append(lineBreak);
        // With the loop's own ++i this passes the whole break, so CR LF yields one lineBreak, not
        // two.
        i += length - 1;
        start = i + 1;
    }
    out.append(text.mid(qsizetype(start)));
    return out;
}

} // namespace base
