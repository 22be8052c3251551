#pragma once
// The case rule: every letter to upper or lower case, one UTF-16 code unit for one, so a
// pane keeps its length and every character keeps its place and formatting. The rule
// itself needs only the standard library, so the converter's plain-text run, which loads
// no Qt, changes case with this same code; code built with Qt also gets it for a QString.

namespace tools {

enum class LetterCase { Upper, Lower };

// The case dialog's radio index: 0 is upper case; 1, and also -1 (nothing selected),
// lower case.
LetterCase caseFromIndex(int itemIndex);

// Simple one-to-one mapping of a single code unit, as Qt maps it (casemap.h); a surrogate
// stays as it is.
char16_t changeCase(char16_t c, LetterCase to);

} // namespace tools

#ifdef QT_CORE_LIB // defined for every target that links Qt Core
#include <QString>

namespace tools {

inline void changeCase(QString &text, LetterCase to) {
    for (QChar &c : text)
        c = QChar(changeCase(c.unicode(), to));
}

} // namespace tools
#endif
