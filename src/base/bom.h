#pragma once
// Byte-order marks: the one table of the marks every reader and writer of text files
// looks for.

#include <QByteArrayView>
#include <QStringConverter>

namespace base {

struct ByteOrderMark {
    QStringConverter::Encoding encoding;
    QByteArrayView bytes;
};

inline constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF", 3);
inline constexpr QByteArrayView kUtf16LeBom("\xFF\xFE", 2);
inline constexpr QByteArrayView kUtf16BeBom("\xFE\xFF", 2);

inline constexpr ByteOrderMark kByteOrderMarks[] = {
    {QStringConverter::Utf8, kUtf8Bom},
    {QStringConverter::Utf16LE, kUtf16LeBom},
    {QStringConverter::Utf16BE, kUtf16BeBom},
};

// The mark the bytes begin with, or nullptr.
inline const ByteOrderMark *byteOrderMark(QByteArrayView bytes) {
    for (const ByteOrderMark &mark : kByteOrderMarks) {
        if (bytes.startsWith(mark.bytes))
            return &mark;
    }
    return nullptr;
}

// The mark of an encoding; empty for one without a mark.
inline QByteArrayView byteOrderMark(QStringConverter::Encoding encoding) {
    for (const ByteOrderMark &mark : kByteOrderMarks) {
        if (mark.encoding == encoding)
            return mark.bytes;
    }
    return {};
}

} // namespace base
