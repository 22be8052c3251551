#include "base/linebreaks.h"

namespace base {

QString normaliseLineBreaks(QStringView text, QStringView lineBreak) {
    QString out;
    out.reserve(text.size() + (lineBreak.size() > 1 ? text.size() / 16 : 0));
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        out.append(text.mid(start, i - start));
        out.append(lineBreak);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    out.append(text.mid(start));
    return out;
}

} // namespace base
