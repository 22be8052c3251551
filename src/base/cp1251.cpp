#include "base/cp1251.h"

#include <array>

namespace base {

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

} // namespace base
