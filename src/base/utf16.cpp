/*
 * Converts UTF-16 units to and from bytes by shifts, whatever the host's byte order, and finds
 * unpaired surrogates.
 */
#include "base/utf16.h"

namespace base {

unsigned char *encodeUtf16(const char16_t *text, std::size_t size, bool bigEndian,
                           unsigned char *out) {
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t c = text[i];
        *out++ = static_cast<unsigned char>(bigEndian ? c >> 8 : c & 0xFF);
        *out++ = static_cast<unsigned char>(bigEndian ? c & 0xFF : c >> 8);
    }
    return out;
}

char16_t *decodeUtf16(const unsigned char *bytes, std::size_t size, bool bigEndian, char16_t *out) {
    // Written as i + 1 < size because size - 1 would wrap at 0; 5 bytes give 2 units.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const unsigned a = bytes[i], b = bytes[i + 1];
        *out++ = char16_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    return out;
}

std::size_t loneSurrogate(std::u16string_view text, bool atEnd) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c < 0xD800 || c > 0xDFFF)
            continue;
        if (c >= 0xDC00)
            return i; // a low half without its high half
        // Unless atEnd, the low half may still come in the next piece, so n reports no fault.
        if (i + 1 == n)
            return atEnd ? i : n;
        if (text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
            return i;
        // Skips the low half, which would otherwise be taken for a lone one.
        ++i;
    }
    return n;
}

} // namespace base
