#pragma once
// Letter statistics of Russian for the recoding guess, generated from a text corpus by
// scripts/gen-letter-stats into letterstats.cpp. Symbols: 0 is a word's edge, 1..32 the
// letters of kLetters (case folded, ё as е), then punctuation, then any other character.

namespace tools::letterstats {

inline constexpr int kLetterCount = 32;
inline constexpr int kEdge = 0;
inline constexpr int kPunct = 1 + kLetterCount;
inline constexpr int kOther = kPunct + 1;
inline constexpr int kSymbols = kOther + 1;

extern const char16_t kLetters[kLetterCount + 1];
extern const char16_t kPunctuation[];
extern const double kStep;
extern const char kLevels[65];
// The bound makes a table generated for another alphabet a compile error.
extern const char kTrigrams[kSymbols * kSymbols * kSymbols + 1];

} // namespace tools::letterstats
