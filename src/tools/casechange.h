#pragma once
// The case rule: every letter to upper or lower case, one UTF-16 code unit for one, so a
// pane keeps its length and every character keeps its place and formatting.

#include <QString>

namespace tools {

enum class LetterCase { Upper, Lower };

// The case dialog's radio index: 0 is upper case; 1, and also -1 (nothing selected),
// lower case.
LetterCase caseFromIndex(int itemIndex);

// Simple one-to-one mapping of a single code unit; a surrogate stays as it is.
char16_t changeCase(char16_t c, LetterCase to);
void changeCase(QString &text, LetterCase to);

} // namespace tools
