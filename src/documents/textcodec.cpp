#include "documents/textcodec.h"

#include "base/bom.h"
#include "base/cp1251.h"
#include "base/utf16.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace documents {

namespace {

// The encodings of this program that a byte-order mark names.
struct MarkedEncoding {
    Encoding encoding;
    QStringConverter::Encoding marked;
};
constexpr MarkedEncoding kMarked[] = {
    {Encoding::Utf8Bom, QStringConverter::Utf8},
    {Encoding::Utf16LE, QStringConverter::Utf16LE},
    {Encoding::Utf16BE, QStringConverter::Utf16BE},
};

QByteArrayView markOf(Encoding encoding) {
    for (const MarkedEncoding &m : kMarked) {
        if (m.encoding == encoding)
            return base::byteOrderMark(m.marked);
    }
    return {};
}

} // namespace

namespace {

// Checks the sequences that start before until (the last may run past it) and returns where
// the next one starts, or nullptr at the first byte that is not valid UTF-8.
const unsigned char *checkUtf8(const unsigned char *s, const unsigned char *end,
                               const unsigned char *until) {
    const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    while (s < until) {
        const unsigned c = *s;
        if (c < 0x80) {
            ++s;
            // Then ASCII eight bytes at a time, tried only after an ASCII byte: in Russian
            // text a run of two-byte letters would fail the test at every letter.
            while (end - s >= 8) {
                std::uint64_t word;
                std::memcpy(&word, s, 8);
                if (word & 0x8080808080808080ULL)
                    break;
                s += 8;
            }
        } else if (c >= 0xC2 && c <= 0xDF) { // C0 and C1 would be overlong
            if (end - s < 2 || !continuation(s[1]))
                return nullptr;
            s += 2;
        } else if ((c & 0xF0) == 0xE0) {
            if (end - s < 3 || !continuation(s[1]) || !continuation(s[2]))
                return nullptr;
            const unsigned cp = (c & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F);
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))
                return nullptr;
            s += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (end - s < 4 || !continuation(s[1]) || !continuation(s[2]) || !continuation(s[3]))
                return nullptr;
            const unsigned cp =
                (c & 0x07) << 18 | (s[1] & 0x3F) << 12 | (s[2] & 0x3F) << 6 | (s[3] & 0x3F);
            if (cp < 0x10000 || cp > 0x10FFFF)
                return nullptr;
            s += 4;
        } else {
            return nullptr;
        }
    }
    return s;
}

#ifdef __SSE2__
// Sixteen bytes of ASCII and two-byte letters (all of Cyrillic) at once: each byte with
// the high bit set is a lead byte C2..DF followed by a continuation byte, or that
// continuation byte. Returns how many bytes are checked (a letter cut by the block's end
// is left for the next block), or 0 when the block holds anything else.
int checkTwoByteBlock(const unsigned char *s) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
    const auto mask = [](__m128i bytes) { return unsigned(_mm_movemask_epi8(bytes)); };
    const auto masked = [&](int bits, int value) {
        return mask(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(char(bits))),
                                   _mm_set1_epi8(char(value))));
    };
    const unsigned high = mask(v);
    if (high == 0)
        return 16;
    const unsigned continuation = masked(0xC0, 0x80);
    const unsigned lead = masked(0xE0, 0xC0);
    const unsigned overlong = masked(0xFE, 0xC0);
    if ((high & ~(continuation | lead)) != 0 || overlong != 0 ||
        continuation != ((lead << 1) & 0xFFFF))
        return 0;
    return 16 - int(lead >> 15);
}
#endif

} // namespace

bool isValidUtf8(QByteArrayView bytes) {
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *const end = s + bytes.size();
#ifdef __SSE2__
    while (end - s >= 16) {
        if (const int checked = checkTwoByteBlock(s)) {
            s += checked;
            continue;
        }
        s = checkUtf8(s, end, s + 16); // three- and four-byte sequences, or a fault
        if (!s)
            return false;
    }
#endif
    return checkUtf8(s, end, end) != nullptr;
}

Encoding bomEncoding(QByteArrayView bytes) {
    if (const base::ByteOrderMark *mark = base::byteOrderMark(bytes)) {
        for (const MarkedEncoding &m : kMarked) {
            if (m.marked == mark->encoding)
                return m.encoding;
        }
    }
    return Encoding::None;
}

Encoding detectEncoding(QByteArrayView bytes) {
    const Encoding marked = bomEncoding(bytes);
    if (marked != Encoding::None)
        return marked;
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    return !ascii && isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Ansi;
}

int bomLength(Encoding encoding) {
    return int(markOf(encoding).size());
}

QString decode(QByteArrayView bytes, Encoding encoding) {
    const QByteArrayView mark = markOf(encoding);
    if (!mark.isEmpty() && bytes.startsWith(mark))
        bytes = bytes.sliced(mark.size());
    return decodePiece(bytes, encoding);
}

QString decodePiece(QByteArrayView bytes, Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom: {
        // QString::fromUtf8 would drop a leading U+FEFF. The byte-order mark, where there is
        // one, is already off here, so anything left is a character of the text.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                        QStringConverter::Flag::Stateless);
        return utf8.decode(bytes);
    }
    case Encoding::Utf16LE:
        return base::decodeUtf16(bytes, false);
    case Encoding::Utf16BE:
        return base::decodeUtf16(bytes, true);
    case Encoding::None:
    case Encoding::Ansi:
        break;
    }
    return base::fromCp1251(bytes);
}

DecodedText decodeText(QByteArrayView bytes) {
    const Encoding encoding = detectEncoding(bytes);
    return {decode(bytes, encoding), encoding};
}

QByteArray encodeText(QStringView text, Encoding encoding, Encoding *used) {
    switch (encoding) {
    case Encoding::None:
    case Encoding::Ansi: {
        QByteArray out;
        if (base::toCp1251(text, &out)) {
            if (used)
                *used = Encoding::Ansi;
            return out;
        }
        encoding = Encoding::Utf8Bom; // a character would be lost: keep them all
        break;
    }
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        break;
    }
    if (used)
        *used = encoding;
    const QByteArray mark = markOf(encoding).toByteArray();
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        return mark + text.toUtf8();
    case Encoding::Utf16LE:
        return mark + base::encodeUtf16(text, false);
    case Encoding::Utf16BE:
        return mark + base::encodeUtf16(text, true);
    case Encoding::None:
    case Encoding::Ansi:
        break;
    }
    return {}; // not reached: single-byte text was written or became UTF-8 above
}

} // namespace documents
