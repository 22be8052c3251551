#include "cli/textstream.h"

#include "base/cp1251.h"
#include "base/utf16.h"
#include "base/utf8.h"
#include "cli/pieces.h"
#include "documents/textcodec.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace cli {

namespace {

// Where a piece of encoded text may end without splitting a character.
qsizetype pieceEnd(QByteArrayView bytes, qsizetype from, documents::Encoding encoding) {
    const qsizetype end = std::min(bytes.size(), from + qsizetype(pieces::kBytes));
    if (end == bytes.size())
        return end;
    switch (encoding) {
    case documents::Encoding::Utf8:
    case documents::Encoding::Utf8Bom:
        return qsizetype(pieces::utf8End(reinterpret_cast<const unsigned char *>(bytes.data()),
                                         std::size_t(bytes.size()), std::size_t(from)));
    case documents::Encoding::Utf16LE:
    case documents::Encoding::Utf16BE:
        return end - (end - from) % 2;
    case documents::Encoding::None:
    case documents::Encoding::Ansi:
        return end; // one byte, one character
    }
    return end;
}

// Appends text with each CR LF and lone CR turned into LF. A CR at the end of one piece and
// an LF at the start of the next are one line break.
void appendWithLfBreaks(QStringView text, bool *afterCr, QString *out) {
    qsizetype i = *afterCr && !text.isEmpty() && text[0] == u'\n' ? 1 : 0;
    qsizetype start = i;
    for (; i < text.size(); ++i) {
        if (text[i] != u'\r')
            continue;
        out->append(text.mid(start, i - start));
        out->append(u'\n');
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    out->append(text.mid(start));
    if (!text.isEmpty())
        *afterCr = text.back() == u'\r';
}

// Decodes one piece. Only the first piece can begin with the byte-order mark; the same bytes
// further on are the character U+FEFF.
QString decodePiece(QByteArrayView piece, documents::Encoding encoding, bool first) {
    if (first)
        return documents::decode(piece, encoding);
    if (encoding == documents::Encoding::Utf8Bom)
        return documents::decode(piece, documents::Encoding::Utf8);
    if (documents::bomLength(encoding) > 0 && documents::bomEncoding(piece) == encoding)
        return QChar(0xFEFF) + documents::decode(piece, encoding);
    return documents::decode(piece, encoding);
}

// Appends UTF-8 that was found valid as UTF-16 with each CR LF and lone CR turned into LF,
// in one pass over the bytes instead of a decoder's pass and a copy for the breaks.
void appendValidUtf8WithLfBreaks(QByteArrayView bytes, bool *afterCr, QString *out) {
    const qsizetype used = out->size();
    out->resize(used + bytes.size()); // never more UTF-16 units than bytes
    char16_t *const begin = reinterpret_cast<char16_t *>(out->data());
    const char16_t *const end =
        base::utf8::decodeWithLfBreaks(reinterpret_cast<const unsigned char *>(bytes.data()),
                                       std::size_t(bytes.size()), afterCr, begin + used);
    out->truncate(end - begin);
}

// Encodes text as UTF-8 into *out, reusing its memory.
void encodeUtf8(QStringView text, QByteArray *out) {
    out->resize(text.size() * 3);
    auto *const begin = reinterpret_cast<unsigned char *>(out->data());
    const unsigned char *const end =
        base::utf8::encode(text.utf16(), std::size_t(text.size()), begin);
    out->truncate(end - begin);
}

// Encodes one piece without a byte-order mark into *out, reusing its memory. False when a
// single-byte encoding cannot hold a character of the piece.
bool encodePiece(QStringView text, documents::Encoding encoding, QByteArray *out) {
    switch (encoding) {
    case documents::Encoding::None:
    case documents::Encoding::Ansi:
        return base::toCp1251(text, out);
    case documents::Encoding::Utf8:
    case documents::Encoding::Utf8Bom:
        encodeUtf8(text, out);
        return true;
    case documents::Encoding::Utf16LE:
    case documents::Encoding::Utf16BE:
        *out = base::encodeUtf16(text, encoding == documents::Encoding::Utf16BE);
        return true;
    }
    return true;
}

enum class Outcome {
    Done,
    Unrepresentable, // the output encoding could not hold a character
    Stopped,         // write() refused: the output failed, or the run is given up
};

// One run over the whole input, read in one encoding: each piece, converted by the command
// with line breaks made LF, is handed to take(converted, first) as soon as it is ready.
// validUtf8: the input is known to be valid UTF-8.
template <typename Take>
Outcome convertPieces(const Options &options, const engine::UserTables &tables,
                      QByteArrayView input, documents::Encoding read, bool validUtf8, Take &&take) {
    const TextStep step = commandInfo(options.command).convertText;
    const TextContext context{options.table, tables, options.recoding};
    QString text;      // carried characters + this piece, line breaks made LF
    QString converted; // the piece's result
    bool afterCr = false;
    qsizetype from = 0;
    bool first = true;
    const bool utf8 =
        validUtf8 && (read == documents::Encoding::Utf8 || read == documents::Encoding::Utf8Bom);
    if (utf8 && read == documents::Encoding::Utf8Bom && documents::bomEncoding(input) == read)
        from = documents::bomLength(read);
    do {
        const qsizetype end = pieceEnd(input, from, read);
        const bool last = end == input.size();
        if (utf8)
            appendValidUtf8WithLfBreaks(input.sliced(from, end - from), &afterCr, &text);
        else
            appendWithLfBreaks(decodePiece(input.sliced(from, end - from), read, first), &afterCr,
                               &text);
        const auto stop = qsizetype(pieces::convertNow(
            reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()), last));
        converted.resize(0);
        const qsizetype next = step(text, stop, context, &converted);
        if (const Outcome outcome = take(QStringView(converted), first); outcome != Outcome::Done)
            return outcome;
        text.remove(0, next);
        from = end;
        first = false;
    } while (from < input.size());
    return Outcome::Done;
}

// One run over the whole input, read in one encoding and written in another, each piece
// handed to write() as soon as it is ready.
template <typename Write>
Outcome convertTextAs(const Options &options, const engine::UserTables &tables,
                      QByteArrayView input, documents::Encoding read, bool validUtf8,
                      documents::Encoding encoding, Write &&write) {
    QByteArray bytes; // reused by every piece
    return convertPieces(options, tables, input, read, validUtf8,
                         [&](QStringView converted, bool first) {
                             if (!encodePiece(converted, encoding, &bytes))
                                 return Outcome::Unrepresentable;
                             // The byte-order mark, alone: what the encoding writes for no text.
                             if (first && !write(documents::encodeText({}, encoding)))
                                 return Outcome::Stopped;
                             if (!write(bytes))
                                 return Outcome::Stopped;
                             return Outcome::Done;
                         });
}

// Where bytes that are not UTF-8 meet valid UTF-8 sequences in one text.
struct Utf8Mix {
    qsizetype firstInvalid = -1; // the first byte that is not part of valid UTF-8
    bool sequences = false;      // a valid sequence of more than one byte occurs
};

// The length of the valid UTF-8 sequence of more than one byte at s, or 0.
int sequenceLength(const unsigned char *s, const unsigned char *end) {
    const auto continuation = [&](int i) { return end - s > i && (s[i] & 0xC0) == 0x80; };
    const unsigned c = s[0];
    if (c >= 0xC2 && c <= 0xDF)
        return continuation(1) ? 2 : 0;
    if ((c & 0xF0) == 0xE0 && continuation(1) && continuation(2)) {
        const unsigned cp = (c & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F);
        return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4 && continuation(1) && continuation(2) && continuation(3)) {
        const unsigned cp =
            (c & 0x07) << 18 | (s[1] & 0x3F) << 12 | (s[2] & 0x3F) << 6 | (s[3] & 0x3F);
        return cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

Utf8Mix utf8Mix(QByteArrayView bytes) {
    Utf8Mix mix;
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = s + bytes.size();
    for (const unsigned char *p = s; p < end && (mix.firstInvalid < 0 || !mix.sequences);) {
        if (*p < 0x80) {
            ++p;
        } else if (const int length = sequenceLength(p, end)) {
            mix.sequences = true;
            p += length;
        } else {
            if (mix.firstInvalid < 0)
                mix.firstInvalid = p - s;
            ++p;
        }
    }
    return mix;
}

// Text without a byte-order mark that is not all UTF-8 is read as Windows-1251. When it
// still holds UTF-8 sequences, it may be UTF-8 with a damaged byte, and its conversion would
// be mojibake that cannot be undone: say which encoding was chosen and why.
void noteMixedUtf8(const Options &options, QByteArrayView input) {
    const Utf8Mix mix = utf8Mix(input);
    if (mix.firstInvalid < 0 || !mix.sequences)
        return;
    const QString name =
        options.input.isEmpty() ? QStringLiteral("standard input") : quoted(options.input);
    std::fprintf(stderr,
                 "vorkel-convert: note: %s read as Windows-1251: it holds UTF-8 sequences, but "
                 "the byte at offset %lld is not UTF-8\n",
                 qPrintable(name), static_cast<long long>(mix.firstInvalid));
}

} // namespace

bool convertText(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                 Output &output, Failure *failure) {
    std::optional<bool> validUtf8;
    const auto isValidUtf8 = [&] {
        if (!validUtf8)
            validUtf8 = documents::isValidUtf8(input);
        return *validUtf8;
    };
    const auto toOutput = [&](QByteArrayView bytes) { return output.write(bytes); };
    // Standard input and ASCII-only files (read as UTF-8) are written as UTF-8.
    const auto outputEncoding = [&](documents::Encoding read) {
        return options.encoding.value_or(options.input.isEmpty() ? documents::Encoding::Utf8
                                                                 : read);
    };
    const auto holdsEverything = [](documents::Encoding encoding) {
        return encoding != documents::Encoding::Ansi && encoding != documents::Encoding::None;
    };

    documents::Encoding read = documents::bomEncoding(input);
    if (read == documents::Encoding::None &&
        holdsEverything(outputEncoding(documents::Encoding::Utf8))) {
        // Without a byte-order mark the text is UTF-8 when its bytes are, else Windows-1251.
        // Checked before the first piece is written rather than beside the conversion: a
        // check on another core saves nothing on a busy machine, and the output held back
        // meanwhile cost a copy and fresh memory for the whole result.
        if (isValidUtf8()) {
            const documents::Encoding utf8 = documents::Encoding::Utf8;
            convertTextAs(options, tables, input, utf8, true, outputEncoding(utf8), toOutput);
            return output.finish(failure);
        }
        read = documents::Encoding::Ansi;
        noteMixedUtf8(options, input);
    } else if (read == documents::Encoding::None) {
        read = documents::detectEncoding(input);
        if (read == documents::Encoding::Ansi)
            noteMixedUtf8(options, input);
    }
    // UTF-8 found valid, or marked as UTF-8 and valid: decoded without a second check.
    const bool utf8 = read == documents::Encoding::Utf8 ||
                      (read == documents::Encoding::Utf8Bom && isValidUtf8());
    const documents::Encoding encoding = outputEncoding(read);
    if (holdsEverything(encoding)) {
        convertTextAs(options, tables, input, read, utf8, encoding, toOutput);
        return output.finish(failure);
    }
    // A single-byte encoding: held back until it is clear that every character fits, else
    // the whole output becomes UTF-8 with a byte-order mark rather than lose one.
    QByteArray held;
    const auto toHeld = [&](QByteArrayView bytes) {
        held.append(bytes);
        return true;
    };
    if (convertTextAs(options, tables, input, read, utf8, encoding, toHeld) ==
        Outcome::Unrepresentable) {
        held.clear();
        convertTextAs(options, tables, input, read, utf8, documents::Encoding::Utf8Bom, toHeld);
    }
    output.write(held);
    return output.finish(failure);
}

bool convertTextPieces(const Options &options, const engine::UserTables &tables,
                       QByteArrayView input, const std::function<bool(QStringView)> &take) {
    const documents::Encoding read = documents::detectEncoding(input);
    if (read == documents::Encoding::Ansi)
        noteMixedUtf8(options, input);
    const bool validUtf8 = read == documents::Encoding::Utf8; // detection checked it
    return convertPieces(options, tables, input, read, validUtf8, [&](QStringView converted, bool) {
               return take(converted) ? Outcome::Done : Outcome::Stopped;
           }) == Outcome::Done;
}

} // namespace cli
