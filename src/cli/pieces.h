#pragma once
// How the converter cuts a text into pieces (run.cpp) so that converting piece by piece
// gives what converting the whole text at once gives. The standard library alone.

#include <algorithm>
#include <cstddef>

namespace cli::pieces {

// Bytes decoded and converted at a time: small enough to stay in the cache and to reuse
// the same buffers, so a large file costs no more memory than its result.
inline constexpr std::size_t kBytes = 32 * 1024;

// Where a piece of UTF-8 that starts at from may end without splitting a character: at
// most kBytes on, before a continuation byte.
inline std::size_t utf8End(const unsigned char *bytes, std::size_t size, std::size_t from) {
    std::size_t end = std::min(size, from + kBytes);
    if (end == size)
        return end;
    while (end > from + 1 && (bytes[end] & 0xC0) == 0x80)
        --end;
    return end;
}

// How much of a piece's decoded text (the characters carried from the piece before
// included) to convert now; the rest waits for the next piece. A group looks up to two
// characters ahead, so the last two wait, and a character outside the BMP is not split:
// each half alone would be written as "?". The last piece is converted whole.
inline std::size_t convertNow(const char16_t *text, std::size_t length, bool last) {
    if (last)
        return length;
    std::size_t stop = length > 2 ? length - 2 : 0;
    if (stop > 0 && (text[stop - 1] & 0xFC00) == 0xD800)
        --stop;
    return stop;
}

} // namespace cli::pieces
