/*
 * Converts between CP1251 bytes and UTF-16 one unit at a time, so both sides have equal length.
 */
#include "base/cp1251.h"

namespace base {

QString fromCp1251(QByteArrayView bytes) {
    QString out;
    out.resize(bytes.size());
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    // The cast keeps byte 0xC0 at 192; a signed char would give -64.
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
            // The loop goes on, so *out has full length even when false is returned.
            dst[i] = '?';
        } else {
            dst[i] = char(b);
        }
    }
    return ok;
}

} // namespace base
