#include "cli/textstream.h"

#include "documents/textcodec.h"

#include <chrono>
#include <future>
#include <optional>
#include <utility>

namespace cli {

namespace {

// Characters decoded and converted at a time: small enough to stay in the cache and to
// reuse the same buffers, so a large file costs no more memory than its result.
constexpr qsizetype kPieceBytes = 32 * 1024;

// Where a piece of encoded text may end without splitting a character.
qsizetype pieceEnd(QByteArrayView bytes, qsizetype from, documents::Encoding encoding) {
    qsizetype end = std::min(bytes.size(), from + kPieceBytes);
    if (end == bytes.size())
        return end;
    switch (encoding) {
    case documents::Encoding::Utf8:
    case documents::Encoding::Utf8Bom:
        while (end > from + 1 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end;
        return end;
    case documents::Encoding::Utf16LE:
    case documents::Encoding::Utf16BE:
        return end - (end - from) % 2;
    default:
        return end;
    }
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

enum class Outcome {
    Done,
    Unrepresentable, // the output encoding could not hold a character
    Stopped,         // write() refused: the output failed, or the run is given up
};

// One run over the whole input, read in one encoding and written in another, each piece
// handed to write() as soon as it is ready.
template <typename Write>
Outcome convertTextAs(const Options &options, const engine::UserTables &tables,
                      QByteArrayView input, documents::Encoding read, documents::Encoding encoding,
                      Write &&write) {
    const TextStep step = commandInfo(options.command).convertText;
    const TextContext context{options.table, tables, options.recoding};
    QString text;      // carried characters + this piece, line breaks made LF
    QString converted; // the piece's result
    bool afterCr = false;
    qsizetype from = 0;
    bool first = true;
    do {
        const qsizetype end = pieceEnd(input, from, read);
        const bool last = end == input.size();
        appendWithLfBreaks(decodePiece(input.sliced(from, end - from), read, first), &afterCr,
                           &text);
        // A group looks up to two characters ahead: keep them for the next piece.
        const qsizetype stop = last ? text.size() : std::max<qsizetype>(0, text.size() - 2);
        qsizetype next = stop;
        converted.resize(0);
        next = step(text, stop, context, &converted);
        documents::Encoding used = encoding;
        const QByteArray bytes = documents::encodeText(converted, encoding, &used);
        if (used != encoding)
            return Outcome::Unrepresentable;
        if (!write(first ? QByteArrayView(bytes)
                         : QByteArrayView(bytes).sliced(documents::bomLength(used))))
            return Outcome::Stopped;
        text.remove(0, next);
        from = end;
        first = false;
    } while (from < input.size());
    return Outcome::Done;
}

} // namespace

bool convertText(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                 Output &output, Failure *failure) {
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
        // The check runs on another core while the conversion starts as UTF-8; its output is
        // held back until the check has answered, and thrown away if the answer is no.
        std::future<bool> isUtf8 =
            std::async(std::launch::async, [input] { return documents::isValidUtf8(input); });
        QByteArray held;
        std::optional<bool> answer;
        const auto afterCheck = [&](QByteArrayView bytes) {
            if (!answer) {
                if (isUtf8.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                    held.append(bytes);
                    return true;
                }
                answer = isUtf8.get();
                if (!*answer)
                    return false; // stops this run
                output.write(std::exchange(held, QByteArray()));
            }
            return output.write(bytes);
        };
        const documents::Encoding utf8 = documents::Encoding::Utf8;
        convertTextAs(options, tables, input, utf8, outputEncoding(utf8), afterCheck);
        if (!answer) {
            answer = isUtf8.get();
            if (*answer)
                output.write(held);
        }
        if (*answer)
            return output.finish(failure);
        read = documents::Encoding::Ansi;
    } else if (read == documents::Encoding::None) {
        read = documents::detectEncoding(input);
    }
    const documents::Encoding encoding = outputEncoding(read);
    if (holdsEverything(encoding)) {
        convertTextAs(options, tables, input, read, encoding, toOutput);
        return output.finish(failure);
    }
    // A single-byte encoding: held back until it is clear that every character fits, else
    // the whole output becomes UTF-8 with a byte-order mark rather than lose one.
    QByteArray held;
    const auto toHeld = [&](QByteArrayView bytes) {
        held.append(bytes);
        return true;
    };
    if (convertTextAs(options, tables, input, read, encoding, toHeld) == Outcome::Unrepresentable) {
        held.clear();
        convertTextAs(options, tables, input, read, documents::Encoding::Utf8Bom, toHeld);
    }
    output.write(held);
    return output.finish(failure);
}

} // namespace cli
