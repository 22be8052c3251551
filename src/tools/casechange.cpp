#include "tools/casechange.h"

#include <QChar>

#include <array>

namespace tools {

LetterCase caseFromIndex(int itemIndex) {
    return itemIndex == 0 ? LetterCase::Upper : LetterCase::Lower;
}

namespace {

char16_t mapped(char16_t c, LetterCase to) {
    if (QChar::isSurrogate(c))
        return c;
    const char32_t m =
        to == LetterCase::Upper ? QChar::toUpper(char32_t(c)) : QChar::toLower(char32_t(c));
    // A mapping that would leave the basic plane would need two code units.
    return m > 0xFFFF ? c : char16_t(m);
}

// Latin and Cyrillic, mapped once: a call into Qt's tables per character costs more than
// the rest of a long text's conversion.
constexpr char16_t kCached = 0x480;
struct CaseTable {
    std::array<char16_t, kCached> upper, lower;
    CaseTable() {
        for (char16_t c = 0; c < kCached; ++c) {
            upper[c] = mapped(c, LetterCase::Upper);
            lower[c] = mapped(c, LetterCase::Lower);
        }
    }
};

} // namespace

char16_t changeCase(char16_t c, LetterCase to) {
    if (c >= kCached)
        return mapped(c, to);
    static const CaseTable table;
    return to == LetterCase::Upper ? table.upper[c] : table.lower[c];
}

void changeCase(QString &text, LetterCase to) {
    for (QChar &c : text)
        c = QChar(changeCase(c.unicode(), to));
}

} // namespace tools
