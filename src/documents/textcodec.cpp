/*
 * Turns the bytes of a plain text into a QString and back, in Windows-1251, UTF-8 or UTF-16.
 * Loading goes through decodeText: findEncoding looks at the byte-order mark first and at the
 * bytes second, and the mark is cut off before the rest is converted. Saving goes through
 * encodeText, which may replace the encoding it was asked for and reports the one it used.
 * Detection, skipping and writing share one table of marked encodings, so they agree on which
 * encodings carry a mark.
 */
#include "documents/textcodec.h"

#include "base/bom.h"
#include "base/cp1251.h"
#include "base/utf16.h"
#include "base/utf8.h"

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

// Empty for None, Ansi and Utf8, which have no row in the table: bomLength is then 0, decode skips
// nothing and encodeText puts nothing in front.
QByteArrayView markOf(Encoding encoding) {
    for (const MarkedEncoding &m : kMarked) {
        if (m.encoding == encoding)
            return base::byteOrderMark(m.marked);
    }
    return {};
}

} // namespace

bool isValidUtf8(QByteArrayView bytes) {
    return base::utf8::isValid(reinterpret_cast<const unsigned char *>(bytes.data()),
                               std::size_t(bytes.size()));
}

// A mark that base recognises but the table does not list counts as no mark.
Encoding bomEncoding(QByteArrayView bytes) {
    if (const base::ByteOrderMark *mark = base::byteOrderMark(bytes)) {
        for (const MarkedEncoding &m : kMarked) {
            if (m.marked == base::qtEncoding(mark->encoding))
                return m.encoding;
        }
    }
    return Encoding::None;
}

FoundEncoding findEncoding(QByteArrayView bytes) {
    const Encoding marked = bomEncoding(bytes);
    if (marked == Encoding::Utf8Bom) {
        const int mark = bomLength(marked);
        const QByteArrayView body = bytes.sliced(mark);
        // Equal to the body's size when all of it is valid. For EF BB BF 41 FF the body is 41 FF
        // and the scan stops at 1, so the result is Ansi, mark length 3, notUtf8At 3 + 1 = 4.
        const std::size_t valid =
            base::utf8::scan(reinterpret_cast<const unsigned char *>(body.data()),
                             std::size_t(body.size()))
                .firstInvalid;
        if (valid == std::size_t(body.size()))
            return {marked, mark};
        return {Encoding::Ansi, mark, mark + qsizetype(valid)};
    }
    // A UTF-16 mark is taken at its word; only a UTF-8 mark has its body checked.
    if (marked != Encoding::None)
        return {marked, bomLength(marked)};
    // Pure ASCII reads the same either way and is reported as Ansi, as is empty input.
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    return {!ascii && isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Ansi};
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
    const FoundEncoding found = findEncoding(bytes);
    const Encoding encoding = found.encoding;
    if (encoding != Encoding::Utf8)
        return {decodePiece(bytes.sliced(found.markLength), encoding), encoding, found.notUtf8At};
    // Found valid already: decoded without Qt's checks for faults.
    QString text(bytes.size(), Qt::Uninitialized); // never more UTF-16 units than bytes
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    // The decoder returns the end of what it wrote, so the difference is the text's length: D0 90
    // 41 reserves 3 units and keeps 2.
    text.truncate(base::utf8::decode(reinterpret_cast<const unsigned char *>(bytes.data()),
                                     std::size_t(bytes.size()), begin) -
                  begin);
    return {text, encoding};
}

QByteArray encodeText(QStringView text, Encoding encoding, Encoding *used) {
    switch (encoding) {
    case Encoding::None:
    case Encoding::Ansi: {
        QByteArray out;
        // On failure the partial output is dropped and the whole text is encoded again below.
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
    // Looked up only after the fallback above, so text that did not fit Windows-1251 gets the
    // UTF-8 mark.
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
