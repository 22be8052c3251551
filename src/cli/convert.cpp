#include "cli/convert.h"

#include "documents/rtfdetect.h"
#include "engine/usertablefiles.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <future>
#include <optional>
#include <utility>

namespace cli {

namespace {

// Characters decoded and converted at a time: small enough to stay in the cache and to
// reuse the same buffers, so a large file costs no more memory than its result.
constexpr qsizetype kPieceBytes = 32 * 1024;

bool fail(Failure *failure, const QString &message, int exitCode = 1) {
    if (failure)
        *failure = {message, exitCode};
    return false;
}

QString quoted(const QString &path) {
    return u'\'' + path + u'\'';
}

bool readFile(const QString &path, Input *input, Failure *failure) {
    if (QFileInfo(path).isDir())
        return fail(failure, QStringLiteral("cannot read %1: it is a folder").arg(quoted(path)));
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file->errorString()));
    const qint64 size = file->size();
    if (size > 0 && !file->isSequential()) {
        if (uchar *data = file->map(0, size)) {
            input->bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), size);
            input->mapped = std::move(file);
            return true;
        }
    }
    input->bytes = file->readAll();
    if (file->error() != QFileDevice::NoError)
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file->errorString()));
    return true;
}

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
    const engine::Direction direction = directionOf(options.command);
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
        if (options.command == Command::Copy)
            converted.append(QStringView(text).left(stop));
        else
            next =
                engine::transliterateInto(text, stop, direction, options.table, tables, &converted);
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

bool readInput(const QString &path, Input *input, Failure *failure) {
    if (!path.isEmpty())
        return readFile(path, input, failure);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return fail(failure, QStringLiteral("cannot read standard input"));
    input->bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return fail(failure,
                    QStringLiteral("cannot read standard input: %1").arg(in.errorString()));
    return true;
}

Output::Output(const QString &path)
    : m_path(path) {}

Output::~Output() {
    if (m_file)
        m_file->cancelWriting();
}

bool Output::open(Failure *failure) {
    if (m_path.isEmpty())
        return true;
    m_file = std::make_unique<QSaveFile>(m_path);
    // Unbuffered: a write that the disk cuts short must show as a failure.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(
            failure,
            QStringLiteral("cannot write %1: %2").arg(quoted(m_path), m_file->errorString()));
    return true;
}

bool Output::write(QByteArrayView bytes) {
    if (!m_ok || bytes.isEmpty())
        return m_ok;
    if (m_file)
        m_ok = m_file->write(bytes.data(), bytes.size()) == bytes.size();
    else
        m_ok = std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    return m_ok;
}

bool Output::finish(Failure *failure) {
    if (!m_file) {
        if (!m_ok || std::fflush(stdout) != 0)
            return fail(failure, QStringLiteral("cannot write to standard output"));
        return true;
    }
    if (!m_ok || !m_file->commit()) {
        const QString reason = m_file->errorString();
        m_file->cancelWriting();
        m_file.reset();
        return fail(failure, QStringLiteral("cannot write %1: %2").arg(quoted(m_path), reason));
    }
    m_file.reset();
    return true;
}

bool loadUserTable(const Options &options, engine::UserTables *tables, Failure *failure) {
    if (options.tablesDir.isEmpty())
        return true;
    if (!QFileInfo(options.tablesDir).isDir())
        return fail(
            failure,
            QStringLiteral("table folder %1 does not exist").arg(quoted(options.tablesDir)));
    const bool toLatin = directionOf(options.command) == engine::Direction::ToLatin;
    const QString path =
        QDir(options.tablesDir)
            .filePath(QLatin1String(toLatin ? engine::kRtFileName : engine::kTrFileName));
    if (!QFile::exists(path))
        return true; // as at start-up: no file, the built-in table
    Input file;
    if (!readFile(path, &file, failure))
        return false;
    const QStringList lines = engine::tableFileLines(file.bytes);
    const int expected = toLatin ? engine::UserTables::kRtSize : engine::UserTables::kTrSize;
    if (lines.size() != expected)
        return fail(failure, QStringLiteral("invalid user table file %1: %2 lines, expected %3")
                                 .arg(quoted(path))
                                 .arg(lines.size())
                                 .arg(expected));
    for (int slot = 1; slot <= expected; ++slot) {
        if (toLatin)
            tables->setRt(slot, lines[slot - 1]);
        else
            tables->setTr(slot, lines[slot - 1]);
    }
    return true;
}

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

bool convertBytes(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                  DocumentConverter throughDocument, Output &output, Failure *failure) {
    const bool rtfIn = documents::looksLikeRtf(input); // a UTF-8 mark before it included
    const documents::Format format =
        options.format.value_or(rtfIn ? documents::Format::Rtf : documents::Format::Txt);
    if (!rtfIn && format == documents::Format::Txt)
        return convertText(options, tables, input, output, failure);
    QByteArray bytes;
    if (!throughDocument(options, tables, input, format, &bytes, failure))
        return false;
    output.write(bytes);
    return output.finish(failure);
}

int run(int argc, char **argv, DocumentConverter throughDocument) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const ParsedOptions parsed = parseOptions(arguments);
    const auto report = [](const Failure &f) {
        std::fprintf(stderr, "vorkel-convert: %s\n", qPrintable(f.message));
        return f.exitCode;
    };
    if (parsed.options.help) {
        std::fputs(qPrintable(helpText()), stdout);
        return 0;
    }
    if (!parsed.error.isEmpty())
        return report({parsed.error + QStringLiteral(" (see vorkel-convert --help)"), 2});

    const Options &options = parsed.options;
    Failure failure;
    engine::UserTables tables;
    if (options.command != Command::Copy && options.table == engine::Table::User &&
        !loadUserTable(options, &tables, &failure))
        return report(failure);
    Input input;
    if (!readInput(options.input, &input, &failure))
        return report(failure);
    Output output(options.output);
    if (!output.open(&failure) ||
        !convertBytes(options, tables, input.bytes, throughDocument, output, &failure))
        return report(failure);
    return 0;
}

} // namespace cli
