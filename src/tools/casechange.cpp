#include "tools/casechange.h"

namespace tools {

LetterCase caseFromIndex(int itemIndex) {
    return itemIndex == 0 ? LetterCase::Upper : LetterCase::Lower;
}

void changeCase(QString &text, LetterCase to) {
    for (QChar &c : text)
        c = QChar(changeCase(c.unicode(), to));
}

} // namespace tools
