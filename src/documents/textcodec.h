#pragma once
// Plain-text encodings of document files: detection when loading, and writing that
// never loses a character. Windows-1251 comes from an own table so that every byte
// value survives a round trip (0x98, undefined in the code page, maps to U+0098).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace documents {

enum class Encoding {
    None,    // nothing loaded yet; written as Windows-1251
    Ansi,    // Windows-1251, no byte-order mark
    Utf8,    // UTF-8 without byte-order mark
    Utf8Bom, // UTF-8 with EF BB BF
    Utf16LE, // with FF FE
    Utf16BE, // with FE FF
};

// How a text's bytes are read: the encoding its byte-order mark names, else valid UTF-8
// holding non-ASCII is UTF-8, else Windows-1251. A UTF-8 mark over bytes that are not
// UTF-8 (an editor or script that added a mark to a text it did not decode) is dropped,
// and the text is read as one without a mark is, rather than have every letter replaced.
struct FoundEncoding {
    Encoding encoding = Encoding::Ansi;
    int markLength = 0;       // bytes of the byte-order mark before the text
    qsizetype notUtf8At = -1; // a dropped UTF-8 mark: the offset of the first byte that
                              // is not UTF-8, counted from the start of the file
};
FoundEncoding findEncoding(QByteArrayView bytes);
// Only the byte-order mark: the encoding it names, or None without one.
Encoding bomEncoding(QByteArrayView bytes);
int bomLength(Encoding encoding);

// Decodes the bytes in the given encoding, skipping its byte-order mark if present.
QString decode(QByteArrayView bytes, Encoding encoding);
// The same without skipping anything: for a piece from the middle of a text, where
// EF BB BF or FF FE is a character (U+FEFF) and no byte-order mark.
QString decodePiece(QByteArrayView bytes, Encoding encoding);

struct DecodedText {
    QString text;
    Encoding encoding;
    qsizetype notUtf8At = -1; // as in FoundEncoding
};
DecodedText decodeText(QByteArrayView bytes);

// Encodes with the encoding's byte-order mark. When a single-byte encoding cannot hold
// a character of the text, writes UTF-8 with a byte-order mark instead; *used tells
// which encoding was written.
QByteArray encodeText(QStringView text, Encoding encoding, Encoding *used = nullptr);

bool isValidUtf8(QByteArrayView bytes);

} // namespace documents
