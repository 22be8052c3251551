#include "documents/textcodec.h"

#include "base/cp1251.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstring>

#include <array>

namespace documents {

namespace {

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
    return base::fromCp1251(bytes);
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
        if (base::toCp1251(text, &out)) {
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
