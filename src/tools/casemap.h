#pragma once
// Upper and lower case of a character of the basic plane, one code unit for one, by
// Unicode's simple mappings (generated from UnicodeData.txt by scripts/gen-case-map): tables
// that need no Qt, so the converter's plain-text run changes case as the window does
// without loading Qt.

namespace tools::casemap {

char16_t upper(char16_t c);
char16_t lower(char16_t c);

} // namespace tools::casemap
