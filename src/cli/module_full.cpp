// The whole converter as a module: loaded by vorkel-convert for every run its Qt-free path
// does not take. It loads the document module in turn, for RTF only, so that plain-text
// runs never load the GUI library.

#include "cli/convert.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace {

// Where the program file lies; the document module lies beside it.
QString programDir() {
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

bool convertThroughModule(const cli::Options &options, const engine::UserTables &tables,
                          QByteArrayView input, documents::Format format, cli::Output &output,
                          cli::Failure *failure) {
    QLibrary module(programDir() + QStringLiteral("/vorkel-convert-rtf"));
    const auto convert =
        reinterpret_cast<cli::DocumentConverter>(module.resolve("vorkel_convert_document"));
    if (!convert) {
        if (failure)
            *failure = {QStringLiteral("RTF support is missing: %1").arg(module.errorString()), 1};
        return false;
    }
    return convert(options, tables, input, format, output, failure);
}

} // namespace

extern "C" Q_DECL_EXPORT int vorkel_convert_main(int argc, char **argv) {
    return cli::run(argc, argv, convertThroughModule);
}
