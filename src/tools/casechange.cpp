#include "tools/casechange.h"

#include <QChar>

namespace tools {

LetterCase caseFromIndex(int itemIndex) {
    return itemIndex == 0 ? LetterCase::Upper : LetterCase::Lower;
}

char16_t changeCase(char16_t c, LetterCase to) {
    if (QChar::isSurrogate(c))
        return c;
    const char32_t mapped =
        to == LetterCase::Upper ? QChar::toUpper(char32_t(c)) : QChar::toLower(char32_t(c));
    // A mapping that would leave the basic plane would need two code units.
    return mapped > 0xFFFF ? c : char16_t(mapped);
}

void changeCase(QString &text, LetterCase to) {
    for (QChar &c : text)
        c = QChar(changeCase(c.unicode(), to));
}

} // namespace tools
