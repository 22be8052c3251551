#include "cli/convert.h"

#include "cli/input.h"
#include "cli/textstream.h"
#include "cli/usertable.h"
#include "documents/rtfdetect.h"
#include "tools/recodingguess.h"

#include <csignal>
#include <cstdio>
#include <new>

namespace cli {

Options withGuessedRecoding(const Options &options, QStringView text) {
    Options resolved = options;
    resolved.guessRecoding = false;
    const std::optional<tools::Recoding> repair = tools::guessRecoding(text).repair;
    if (repair)
        resolved.recoding = *repair;
    else
        resolved.command = Command::Copy; // the text stays as it reads
    std::fprintf(stderr, "vorkel-convert: recode auto: applied %s\n",
                 repairName(repair).constData());
    return resolved;
}

bool convertBytes(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                  DocumentConverter throughDocument, Output &output, Failure *failure) {
    const bool rtfIn = documents::looksLikeRtf(input); // a UTF-8 mark before it included
    if (options.guessRecoding && !rtfIn)
        return convertBytes(withGuessedRecoding(options, documents::decodeText(input).text), tables,
                            input, throughDocument, output, failure);
    const documents::Format format =
        options.format.value_or(rtfIn ? documents::Format::Rtf : documents::Format::Txt);
    if (!rtfIn && format == documents::Format::Txt)
        return convertText(options, tables, input, output, failure);
    return throughDocument(options, tables, input, format, output, failure);
}

namespace {

// What a per-input command (count, detect) says of one input, written to output: RTF
// through its document, text as decoded. count counts as the volume message counts a pane
// that holds the input, each line break (CR LF, CR or LF) as two characters.
bool reportInput(const Options &options, const QString &path, DocumentConverter throughDocument,
                 Output &output, Failure *failure) {
    Input input;
    if (!readInput(path, &input, failure))
        return false;
    if (documents::looksLikeRtf(input.bytes)) {
        Options one = options;
        one.input = path;
        output.watchInput(input.cutShortFlag(), {});
        const bool done = throughDocument(one, engine::UserTables(), input.bytes,
                                          documents::Format::Txt, output, failure);
        output.watchInput(nullptr, {});
        return input.cutShort() ? fail(failure, cutShortMessage(path)) : done;
    }
    const QByteArray report =
        commandInfo(options.command).report(documents::decodeText(input.bytes).text);
    if (input.cutShort())
        return fail(failure, cutShortMessage(path));
    // A failed write shows when the output is finished.
    output.write(report);
    return true;
}

template <typename Report>
int runReports(const Options &options, DocumentConverter throughDocument, const Report &report) {
    Failure failure;
    Output output(options.output);
    if (!output.open(&failure))
        return report(failure);
    // Like other counting tools, an input that cannot be read is reported and the others
    // are still judged; the run then fails.
    int status = 0;
    for (const QString &path : options.inputs) {
        if (!reportInput(options, path, throughDocument, output, &failure)) {
            status = report(failure);
            continue;
        }
        QByteArray line;
        if (!path.isEmpty())
            line += ' ' + path.toLocal8Bit();
        line += '\n';
        output.write(line);
    }
    if (!output.finish(&failure))
        return report(failure);
    return status;
}

int runOrThrow(int argc, char **argv, DocumentConverter throughDocument) {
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
    if (commandInfo(options.command).report)
        return runReports(options, throughDocument, report);
    Failure failure;
    engine::UserTables tables;
    if (commandInfo(options.command).transliterates && options.table == engine::Table::User &&
        !loadUserTable(options, &tables, &failure))
        return report(failure);
    Input input;
    if (!readInput(options.input, &input, &failure))
        return report(failure);
    Output output(options.output);
    output.watchInput(input.cutShortFlag(), cutShortMessage(options.input));
    if (!output.open(&failure) ||
        !convertBytes(options, tables, input.bytes, throughDocument, output, &failure))
        return report(failure);
    return 0;
}

} // namespace

int run(int argc, char **argv, DocumentConverter throughDocument) {
    // A file size limit (ulimit -f) makes a write fail with "File too large" instead of
    // ending the program with a signal before it can say so or clean up.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return runOrThrow(argc, argv, throughDocument);
    } catch (const std::bad_alloc &) {
        // Everything of the run is unwound by now: a temporary output file is gone and
        // the file at -o is as it was.
        std::fputs("vorkel-convert: not enough memory for this input\n", stderr);
        return 1;
    }
}

} // namespace cli
