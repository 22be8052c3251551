#include "documents/textcodec.h"

#include "base/bom.h"
#include "base/cp1251.h"
#include "base/utf16.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstring>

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

bool isValidUtf8(QByteArrayView bytes) {
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *const end = s + bytes.size();
    const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    while (s < end) {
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
                return false;
            s += 2;
        } else if ((c & 0xF0) == 0xE0) {
            if (end - s < 3 || !continuation(s[1]) || !continuation(s[2]))
                return false;
            const unsigned cp = (c & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F);
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))
                return false;
            s += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (end - s < 4 || !continuation(s[1]) || !continuation(s[2]) || !continuation(s[3]))
                return false;
            const unsigned cp =
                (c & 0x07) << 18 | (s[1] & 0x3F) << 12 | (s[2] & 0x3F) << 6 | (s[3] & 0x3F);
            if (cp < 0x10000 || cp > 0x10FFFF)
                return false;
            s += 4;
        } else {
            return false;
        }
    }
    return true;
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
