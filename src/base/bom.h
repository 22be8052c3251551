#pragma once
// Byte-order marks: the one table of the marks every reader and writer of text files
// looks for. The table and its look-ups need the standard library alone, so that the
// converter's text runs and the table-file reader use it without Qt; code built with Qt
// gets the same look-ups for its own byte types.

#include <cstddef>
#include <string_view>

#ifdef QT_CORE_LIB
#include <QByteArrayView>
#include <QStringConverter>
#endif

namespace base {

// The Unicode encodings a mark names.
enum class MarkedEncoding { Utf8, Utf16LE, Utf16BE };

struct ByteOrderMark {
    MarkedEncoding encoding;
    std::string_view bytes;
};

inline constexpr std::string_view kUtf8Mark("\xEF\xBB\xBF", 3);
inline constexpr std::string_view kUtf16LeMark("\xFF\xFE", 2);
inline constexpr std::string_view kUtf16BeMark("\xFE\xFF", 2);

inline constexpr ByteOrderMark kByteOrderMarks[] = {
    {MarkedEncoding::Utf8, kUtf8Mark},
    {MarkedEncoding::Utf16LE, kUtf16LeMark},
    {MarkedEncoding::Utf16BE, kUtf16BeMark},
};

// The mark the bytes begin with, or nullptr.
inline const ByteOrderMark *byteOrderMark(std::string_view bytes) {
    for (const ByteOrderMark &mark : kByteOrderMarks) {
        if (bytes.substr(0, mark.bytes.size()) == mark.bytes)
            return &mark;
    }
    return nullptr;
}

// The mark of an encoding.
inline std::string_view byteOrderMark(MarkedEncoding encoding) {
    for (const ByteOrderMark &mark : kByteOrderMarks) {
        if (mark.encoding == encoding)
            return mark.bytes;
    }
    return {};
}

#ifdef QT_CORE_LIB
inline constexpr QByteArrayView kUtf8Bom(kUtf8Mark.data(), qsizetype(kUtf8Mark.size()));

inline QStringConverter::Encoding qtEncoding(MarkedEncoding encoding) {
    switch (encoding) {
    case MarkedEncoding::Utf16LE:
        return QStringConverter::Utf16LE;
    case MarkedEncoding::Utf16BE:
        return QStringConverter::Utf16BE;
    case MarkedEncoding::Utf8:
        break;
    }
    return QStringConverter::Utf8;
}

inline const ByteOrderMark *byteOrderMark(QByteArrayView bytes) {
    return byteOrderMark(std::string_view(bytes.data(), std::size_t(bytes.size())));
}

// The mark of an encoding; empty for one without a mark.
inline QByteArrayView byteOrderMark(QStringConverter::Encoding encoding) {
    for (const ByteOrderMark &mark : kByteOrderMarks) {
        if (qtEncoding(mark.encoding) == encoding)
            return QByteArrayView(mark.bytes.data(), qsizetype(mark.bytes.size()));
    }
    return {};
}
#endif

} // namespace base
