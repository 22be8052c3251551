// libFuzzer target for the RTF reader: any input must load without a crash, a hang,
// undefined behaviour or unbounded memory. Built by CMake with -DVORKEL_FUZZ=ON (clang) and
// run by scripts/fuzz-rtf.

#include "documents/rtfreader.h"
#include "documents/textdocument.h"

#include <QByteArrayView>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    // Fonts and text layout need a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    documents::TextDocument document;
    QString error;
    const bool rtf = documents::readRtf(bytes, &document, &error);
    if (rtf != documents::looksLikeRtf(bytes))
        __builtin_trap();
    // The panes hand this text to the conversions: it must be valid UTF-16.
    const QString text = document.toPlainText();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool paired = text[i].isHighSurrogate()
                                ? i + 1 < text.size() && text[i + 1].isLowSurrogate()
                            : text[i].isLowSurrogate() ? i > 0 && text[i - 1].isHighSurrogate()
                                                       : true;
        if (!paired)
            __builtin_trap();
    }
    return 0;
}
