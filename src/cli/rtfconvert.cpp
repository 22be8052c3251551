#include "cli/convert.h"

#include "cli/textstream.h"
#include "documents/documentfile.h"
#include "documents/plaintext.h"
#include "documents/rtfdetect.h"
#include "documents/rtfwriter.h"
#include "documents/textdocument.h"
#include "engine/textpass.h"
#include "tools/documentvolume.h"

#include <QGuiApplication>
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

// QTextDocument and the RTF reader and writer want a GUI application for fonts and
// colours; the converter never shows anything, so it runs on the offscreen platform.
void ensureGuiApplication() {
    if (QCoreApplication::instance())
        return;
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

// Plain text as RTF, a run of whole paragraphs at a time: each run is written by the
// document writer on a small document of its own, and the runs are joined as the writer
// joins paragraphs. Memory stays bounded by a piece instead of a document of the whole
// text (many times the size of the text).
class TextToRtf {
public:
    explicit TextToRtf(Output &output)
        : m_output(output) {
        // The writer gives header + paragraphs joined by "\par\n" + "}\n". The header is
        // what one empty paragraph leaves out of two.
        const QByteArray one = rtfOf(QString());
        const QByteArray two = rtfOf(QStringLiteral("\n"));
        const qsizetype paragraph = two.size() - one.size() - kJoin.size();
        m_header = one.left(one.size() - kEnd.size() - paragraph);
    }

    bool take(QStringView converted) {
        const qsizetype lastBreak = converted.lastIndexOf(u'\n');
        if (lastBreak < 0) {
            m_pending.append(converted);
            return true;
        }
        m_pending.append(converted.left(lastBreak));
        const bool ok = writeParagraphs();
        m_pending = converted.mid(lastBreak + 1).toString();
        return ok;
    }

    bool finish(Failure *failure) {
        writeParagraphs(); // the last paragraph, after the last line break (maybe empty)
        m_output.write(kEnd);
        return m_output.finish(failure);
    }

private:
    static inline const QByteArrayView kJoin = "\\par\n";
    static inline const QByteArrayView kEnd = "}\n";

    static QByteArray rtfOf(const QString &text) {
        QTextDocument document;
        documents::setPlainText(&document, text);
        return documents::writeRtf(document);
    }

    bool writeParagraphs() {
        const QByteArray rtf = rtfOf(m_pending);
        m_pending.clear();
        const QByteArrayView body =
            QByteArrayView(rtf).sliced(m_header.size(), rtf.size() - m_header.size() - kEnd.size());
        const bool ok = m_output.write(m_started ? kJoin : QByteArrayView(m_header));
        m_started = true;
        return ok && m_output.write(body);
    }

    Output &m_output;
    QByteArray m_header;
    QString m_pending; // the paragraph begun by the last piece, not yet ended
    bool m_started = false;
};

} // namespace

bool convertDocument(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                     documents::Format format, Output &output, Failure *failure) {
    ensureGuiApplication();
    if (!documents::looksLikeRtf(input)) {
        // Only RTF output brings plain text here (text to text never needs a document).
        TextToRtf rtf(output);
        convertTextPieces(options, tables, input,
                          [&rtf](QStringView converted) { return rtf.take(converted); });
        return rtf.finish(failure);
    }
    documents::TextDocument source;
    QString error;
    if (!documents::loadDocumentBytes(input, &source, nullptr, &error)) {
        const QString name = options.input.isEmpty() ? QStringLiteral("standard input")
                                                     : u'\'' + options.input + u'\'';
        if (failure)
            *failure = {QStringLiteral("cannot read %1: %2").arg(name, error), 1};
        return false;
    }
    // A per-input report: the caller adds the name and finishes the output, once for every
    // input.
    if (options.command == Command::Count) {
        const tools::Volume volume = tools::countVolume(source);
        output.write(QByteArray(QByteArray::number(volume.printable) + ' ' +
                                QByteArray::number(volume.total)));
        return true;
    }
    if (const InputReport report = commandInfo(options.command).report) {
        output.write(report(documents::documentPlainText(source, u"\n")));
        return true;
    }
    const Options resolved =
        options.guessRecoding
            ? withGuessedRecoding(options, documents::documentPlainText(source, u"\n"))
            : options;
    documents::TextDocument target;
    const QTextDocument *result = &source;
    const CommandInfo &info = commandInfo(resolved.command);
    if (info.characterRule) {
        QuietHost host;
        const TextContext context{options.table, tables, resolved.recoding};
        engine::inPlacePass(source, [&](char16_t c) { return info.characterRule(c, context); },
                            host, {});
    } else if (info.transliterates) {
        QuietHost host;
        const engine::Table table = options.table;
        engine::copyPass(source, target, directionOf(options.command), [table] { return table; },
                         tables, host, {});
        result = &target;
    }
    if (format == documents::Format::Rtf) {
        output.write(documents::writeRtf(*result));
        return output.finish(failure);
    }
    // RTF names no text encoding of its own: UTF-8 unless told.
    output.write(documents::encodeText(documents::documentPlainText(*result, u"\n"),
                                       options.encoding.value_or(documents::Encoding::Utf8)));
    return output.finish(failure);
}

} // namespace cli
