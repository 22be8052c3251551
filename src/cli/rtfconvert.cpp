#include "cli/convert.h"

#include "documents/documentfile.h"
#include "documents/rtfwriter.h"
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

} // namespace

bool convertDocument(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                     documents::Format format, QByteArray *output, Failure *failure) {
    ensureGuiApplication();
    QTextDocument source;
    QString error;
    if (!documents::loadDocumentBytes(input, &source, nullptr, &error)) {
        const QString name = options.input.isEmpty() ? QStringLiteral("standard input")
                                                     : u'\'' + options.input + u'\'';
        if (failure)
            *failure = {QStringLiteral("cannot read %1: %2").arg(name, error), 1};
        return false;
    }
    if (options.command == Command::Count) {
        const tools::Volume volume = tools::countVolume(source);
        *output = QByteArray::number(volume.printable) + ' ' + QByteArray::number(volume.total);
        return true;
    }
    QTextDocument target;
    const QTextDocument *result = &source;
    const CommandInfo &info = commandInfo(options.command);
    if (info.characterRule) {
        QuietHost host;
        const TextContext context{options.table, tables, options.recoding};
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
        *output = documents::writeRtf(*result);
        return true;
    }
    // Text comes out of here only for RTF input (text to text never needs a document), and
    // RTF names no text encoding of its own: UTF-8 unless told.
    *output = documents::encodeText(engine::plainText(*result, u"\n"),
                                    options.encoding.value_or(documents::Encoding::Utf8));
    return true;
}

} // namespace cli
