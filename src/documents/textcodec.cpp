#include "documents/textcodec.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstring>

#include <array>

namespace documents {

namespace {

// Windows-1251 bytes 0x80..0xBF; 0xC0..0xFF are А..я in order.
constexpr std::array<char16_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

struct Bom {
    Encoding encoding;
    QByteArrayView bytes;
};
const Bom kBoms[] = {
    {Encoding::Utf8Bom, QByteArrayView("\xEF\xBB\xBF", 3)},
    {Encoding::Utf16LE, QByteArrayView("\xFF\xFE", 2)},
    {Encoding::Utf16BE, QByteArrayView("\xFE\xFF", 2)},
};

QString decodeUtf16(QByteArrayView bytes, bool bigEndian) {
    QString out;
    out.resize(bytes.size() / 2);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const auto *src = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < out.size(); ++i) {
        const unsigned a = src[2 * i], b = src[2 * i + 1];
        dst[i] = char16_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    // An odd trailing byte cannot be half of a character; keep it visible, not lost.
    if (bytes.size() % 2)
        out.append(QChar(QChar::ReplacementCharacter));
    return out;
}

QByteArray encodeUtf16(QStringView text, bool bigEndian) {
    QByteArray out;
    out.resize(text.size() * 2);
    char *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        dst[2 * i] = char(bigEndian ? c >> 8 : c & 0xFF);
        dst[2 * i + 1] = char(bigEndian ? c & 0xFF : c >> 8);
    }
    return out;
}

} // namespace

char16_t cp1251ToUnicode(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(0x0410 + (byte - 0xC0));
    return kCp1251High[byte - 0x80];
}

int unicodeToCp1251(char16_t c) {
    if (c < 0x80)
        return c;
    if (c >= 0x0410 && c <= 0x044F)
        return 0xC0 + (c - 0x0410);
    for (int i = 0; i < int(kCp1251High.size()); ++i) {
        if (kCp1251High[i] == c)
            return 0x80 + i;
    }
    return -1;
}

QString fromCp1251(QByteArrayView bytes) {
    QString out;
    out.resize(bytes.size());
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = cp1251ToUnicode(static_cast<unsigned char>(bytes[i]));
    return out;
}

bool toCp1251(QStringView text, QByteArray *out) {
    out->resize(text.size());
    char *dst = out->data();
    bool ok = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = unicodeToCp1251(text[i].unicode());
        if (b < 0) {
            ok = false;
            dst[i] = '?';
        } else {
            dst[i] = char(b);
        }
    }
    return ok;
}

bool isValidUtf8(QByteArrayView bytes) {
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *const end = s + bytes.size();
    const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    while (s < end) {
        // ASCII eight bytes at a time: most text is mostly ASCII or two-byte letters.
        while (end - s >= 8) {
            std::uint64_t word;
            std::memcpy(&word, s, 8);
            if (word & 0x8080808080808080ULL)
                break;
            s += 8;
        }
        if (s == end)
            break;
        const unsigned c = *s;
        if (c < 0x80) {
            ++s;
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
    for (const Bom &bom : kBoms) {
        if (bytes.startsWith(bom.bytes))
            return bom.encoding;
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
    for (const Bom &bom : kBoms) {
        if (bom.encoding == encoding)
            return int(bom.bytes.size());
    }
    return 0;
}

QString decode(QByteArrayView bytes, Encoding encoding) {
    for (const Bom &bom : kBoms) {
        if (bom.encoding == encoding && bytes.startsWith(bom.bytes))
            bytes = bytes.sliced(bom.bytes.size());
    }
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
        return decodeUtf16(bytes, false);
    case Encoding::Utf16BE:
        return decodeUtf16(bytes, true);
    case Encoding::None:
    case Encoding::Ansi:
        break;
    }
    return fromCp1251(bytes);
}

DecodedText decodeText(QByteArrayView bytes) {
    const Encoding encoding = detectEncoding(bytes);
    return {decode(bytes, encoding), encoding};
}

QByteArray encodeText(QStringView text, Encoding encoding, Encoding *used) {
    QByteArray out;
    switch (encoding) {
    case Encoding::None:
    case Encoding::Ansi:
        if (toCp1251(text, &out)) {
            if (used)
                *used = Encoding::Ansi;
            return out;
        }
        encoding = Encoding::Utf8Bom; // a character would be lost: keep them all
        break;
    default:
        break;
    }
    if (used)
        *used = encoding;
    switch (encoding) {
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF", 3) + text.toUtf8();
    case Encoding::Utf16LE:
        return QByteArray("\xFF\xFE", 2) + encodeUtf16(text, false);
    case Encoding::Utf16BE:
        return QByteArray("\xFE\xFF", 2) + encodeUtf16(text, true);
    default:
        return out;
    }
}

} // namespace documents
