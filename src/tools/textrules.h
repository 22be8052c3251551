#pragma once
// The text tools' rules for one character, and the count of a text, in the standard library
// alone: the window (through casechange.h, recoding.h and volume.h) and the converter's
// plain-text run, which loads no Qt, use this same code.

#include <array>
#include <optional>
#include <string_view>

namespace tools {

enum class LetterCase { Upper, Lower };

// Unicode's simple one-to-one mapping of a single code unit (casemap.h); a surrogate, or a
// character whose mapping leaves the basic plane, stays as it is.
char16_t changeCase(char16_t c, LetterCase to);

// In the order of the recoding dialog's items.
enum class Recoding { WinToDos, WinToKoi, DosToWin, DosToKoi, KoiToWin, KoiToDos };
inline constexpr int kRecodingCount = 6;

struct RecodingInfo {
    Recoding id;
    const char *caption; // the dialog's item
    const char *name;    // the converter's FROM-TO
};
extern const std::array<RecodingInfo, kRecodingCount> kRecodings;

// The byte function: bytes below 0x80 never change.
unsigned char recodeByte(Recoding recoding, unsigned char byte);

// The rule for one character. A character that Windows-1251 cannot represent cannot come
// from a misread single-byte text, so it stays as it is instead of becoming '?'.
char16_t recodeChar(Recoding recoding, char16_t c);

struct Volume {
    long long printable = 0;
    long long total = 0;
};

// How long a text is: CR LF, a lone CR, a lone LF and U+2028 are each one line break.
Volume volumeOf(std::u16string_view text);

struct RecodingGuess {
    // The text holds words that a recoding would change; without them there is nothing
    // to judge and no repair.
    bool judged = false;
    // The direction whose result reads most like Russian; none when the text reads right
    // as it is, or when no direction makes it read like Russian.
    std::optional<Recoding> repair;
};

// Which recoding repairs a misread text (recodingguess.cpp, recodingguess.h).
RecodingGuess guessRecodingOf(std::u16string_view text);

} // namespace tools
