#include "cli/convert.h"

#include "documents/documentfile.h"
#include "documents/rtfreader.h"
#include "documents/rtfwriter.h"
#include "engine/textpass.h"
#include "engine/usertablefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace cli {

namespace {

// The converter has no window: the pass runs through without progress or events.
class QuietHost : public engine::PassHost {
public:
    void showProgress(int) override {}
    void setProgress(int) override {}
    void processEvents() override {}
    bool cancelRequested() const override { return false; }
    void closeProgress() override {}
    void showCancelMessage(const QString &, const QString &) override {}
};

bool fail(Failure *failure, const QString &message, int exitCode = 1) {
    if (failure)
        *failure = {message, exitCode};
    return false;
}

QString quoted(const QString &path) {
    return u'\'' + path + u'\'';
}

engine::Direction directionOf(Command command) {
    return command == Command::ToCyrillic ? engine::Direction::ToCyrillic
                                          : engine::Direction::ToLatin;
}

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Text output has LF line breaks whatever the input had.
QString withLfBreaks(const QString &text) {
    if (!text.contains(u'\r'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            out.append(u'\n');
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

// QTextDocument and the RTF reader and writer want a GUI application for fonts and
// colours; the converter never shows anything, so it runs on the offscreen platform.
void ensureGuiApplication() {
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (QCoreApplication::instance())
        return; // a plain core application (tests): documents still work without fonts
    static int argc = 1;
    static char name[] = "vorkel-convert";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's notes (no runtime folder, font fallbacks) are no concern of a
    // converter's user, whose stderr carries only the converter's own error line.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "vorkel-convert: %s\n", qPrintable(text));
    });
    static QGuiApplication app(argc, argv);
}

bool readFile(const QString &path, QByteArray *bytes, Failure *failure) {
    QFile file(path);
    if (QFileInfo(path).isDir())
        return fail(failure, QStringLiteral("cannot read %1: it is a folder").arg(quoted(path)));
    if (!file.open(QIODevice::ReadOnly))
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file.errorString()));
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file.errorString()));
    return true;
}

} // namespace

bool readInput(const QString &path, QByteArray *bytes, Failure *failure) {
    if (!path.isEmpty())
        return readFile(path, bytes, failure);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return fail(failure, QStringLiteral("cannot read standard input"));
    *bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return fail(failure,
                    QStringLiteral("cannot read standard input: %1").arg(in.errorString()));
    return true;
}

bool writeOutput(const QString &path, const QByteArray &bytes, Failure *failure) {
    if (path.isEmpty()) {
        if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) !=
                size_t(bytes.size()) ||
            std::fflush(stdout) != 0)
            return fail(failure, QStringLiteral("cannot write to standard output"));
        return true;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(failure, QStringLiteral("cannot write %1: %2").arg(quoted(path), reason));
    }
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
    QByteArray bytes;
    if (!readFile(path, &bytes, failure))
        return false;
    const QStringList lines = engine::tableFileLines(bytes);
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

bool convertBytes(const Options &options, const engine::UserTables &tables, const QByteArray &input,
                  QByteArray *output, Failure *failure) {
    const bool convert = options.command != Command::Copy;
    const engine::Direction direction = directionOf(options.command);
    const documents::Encoding marked = documents::detectEncoding(input);
    const QByteArrayView afterBom =
        marked == documents::Encoding::Utf8Bom ? QByteArrayView(input).sliced(3) : input;
    const bool rtfIn = documents::looksLikeRtf(afterBom);
    const documents::Format format =
        options.format.value_or(rtfIn ? documents::Format::Rtf : documents::Format::Txt);

    if (!rtfIn && format == documents::Format::Txt) {
        // Plain text to plain text needs no document: the rules run over the string.
        const documents::DecodedText decoded = documents::decodeText(input);
        documents::Encoding encoding = decoded.encoding;
        if (options.input.isEmpty() || (encoding == documents::Encoding::Ansi && isAscii(input)))
            encoding = documents::Encoding::Utf8;
        QString text = withLfBreaks(decoded.text);
        if (convert)
            text = engine::transliterate(text, direction, options.table, tables);
        *output = documents::encodeText(text, options.encoding.value_or(encoding));
        return true;
    }

    ensureGuiApplication();
    QTextDocument source;
    documents::LoadInfo info;
    QString error;
    if (!documents::loadDocumentBytes(input, &source, &info, &error)) {
        const QString name =
            options.input.isEmpty() ? QStringLiteral("standard input") : quoted(options.input);
        return fail(failure, QStringLiteral("cannot read %1: %2").arg(name, error));
    }
    QTextDocument target;
    const QTextDocument *result = &source;
    if (convert) {
        QuietHost host;
        const engine::Table table = options.table;
        engine::copyPass(source, target, direction, [table] { return table; }, tables, host, {});
        result = &target;
    }
    if (format == documents::Format::Rtf) {
        *output = documents::writeRtf(*result);
        return true;
    }
    documents::Encoding encoding =
        info.rtf || options.input.isEmpty() ? documents::Encoding::Utf8 : info.encoding;
    if (encoding == documents::Encoding::Ansi && isAscii(input))
        encoding = documents::Encoding::Utf8;
    *output = documents::encodeText(engine::plainText(*result, u"\n"),
                                    options.encoding.value_or(encoding));
    return true;
}

int run(int argc, char **argv) {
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
    QByteArray input;
    if (!readInput(options.input, &input, &failure))
        return report(failure);
    QByteArray output;
    if (!convertBytes(options, tables, input, &output, &failure))
        return report(failure);
    if (!writeOutput(options.output, output, &failure))
        return report(failure);
    return 0;
}

} // namespace cli
