#pragma once
// The case rule: every letter to upper or lower case, one UTF-16 code unit for one, so a
// pane keeps its length and every character keeps its place and formatting.

#include "tools/textrules.h"

#include <QString>

namespace tools {

// The case dialog's radio index: 0 is upper case; 1, and also -1 (nothing selected),
// lower case.
LetterCase caseFromIndex(int itemIndex);

// The rule for one code unit (changeCase, textrules.h) over a whole text.
void changeCase(QString &text, LetterCase to);

} // namespace tools
