#include "tools/casechange.h"

#include "tools/casemap.h"

namespace tools {

LetterCase caseFromIndex(int itemIndex) {
    return itemIndex == 0 ? LetterCase::Upper : LetterCase::Lower;
}

char16_t changeCase(char16_t c, LetterCase to) {
    return to == LetterCase::Upper ? casemap::upper(c) : casemap::lower(c);
}

} // namespace tools
