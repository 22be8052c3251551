#pragma once
// UTF-16 bytes in either byte order, without a byte-order mark. The standard library alone,
// for the converter's text runs and the table-file reader; code built with Qt gets the same
// for its own types.

#include <cstddef>
#include <string>
#include <string_view>

#ifdef QT_CORE_LIB
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#endif

namespace base {

// Writes the units as bytes at out (room for two a unit); returns where they end.
unsigned char *encodeUtf16(const char16_t *text, std::size_t size, bool bigEndian,
                           unsigned char *out);
// Reads size / 2 units from bytes into out; returns where they end. An odd last byte is
// left for the caller.
char16_t *decodeUtf16(const unsigned char *bytes, std::size_t size, bool bigEndian, char16_t *out);

// Where the first surrogate without its other half lies in text, or text.size(). A high
// surrogate at the very end is only whole when nothing follows (atEnd).
std::size_t loneSurrogate(std::u16string_view text, bool atEnd);

#ifdef QT_CORE_LIB
inline QByteArray encodeUtf16(QStringView text, bool bigEndian) {
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    encodeUtf16(text.utf16(), std::size_t(text.size()), bigEndian,
                reinterpret_cast<unsigned char *>(out.data()));
    return out;
}
// An odd trailing byte cannot be half of a character: it becomes U+FFFD, not lost.
inline QString decodeUtf16(QByteArrayView bytes, bool bigEndian) {
    QString out(bytes.size() / 2, Qt::Uninitialized);
    decodeUtf16(reinterpret_cast<const unsigned char *>(bytes.data()), std::size_t(bytes.size()),
                bigEndian, reinterpret_cast<char16_t *>(out.data()));
    if (bytes.size() % 2)
        out.append(QChar(QChar::ReplacementCharacter));
    return out;
}
#endif

} // namespace base
