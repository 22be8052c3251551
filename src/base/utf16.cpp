#include "base/utf16.h"

namespace base {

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

QString decodeUtf16(QByteArrayView bytes, bool bigEndian) {
    QString out;
    out.resize(bytes.size() / 2);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const auto *src = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < out.size(); ++i) {
        const unsigned a = src[2 * i], b = src[2 * i + 1];
        dst[i] = char16_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    if (bytes.size() % 2)
        out.append(QChar(QChar::ReplacementCharacter));
    return out;
}

} // namespace base
