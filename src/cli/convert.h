#pragma once
// The converter's work, apart from main() so tests can call it: read the input, convert
// it (plain text by the rules directly, RTF through the text pass on a document), write
// the output. Reading and writing are separate steps, each reporting its own error.

#include "cli/options.h"
#include "documents/textcodec.h"
#include "engine/usertables.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <memory>

namespace cli {

struct Failure {
    QString message; // one line, without the program name
    int exitCode = 1;
};

// The input's bytes; a file is mapped rather than copied when the system allows.
struct Input {
    QByteArray bytes;
    std::unique_ptr<QFile> mapped; // keeps the mapping behind bytes alive
};

// A file, or standard input when path is empty.
bool readInput(const QString &path, Input *input, Failure *failure);

// Where the result goes: standard output when path is empty, else a temporary file beside
// path that replaces it only once the whole result is written, so that a failed run never
// leaves a half-written file. Written a piece at a time.
class Output {
public:
    explicit Output(const QString &path);
    ~Output();
    bool open(Failure *failure);
    // False once anything failed; finish() then tells why.
    bool write(QByteArrayView bytes);
    bool finish(Failure *failure);

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    bool m_ok = true;
};

// The user table for the command's direction: built-in, or read from its file in dir.
bool loadUserTable(const Options &options, engine::UserTables *tables, Failure *failure);

// RTF in or out: through a document and the text pass, keeping the formatting.
bool convertDocument(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                     documents::Format format, QByteArray *output, Failure *failure);

// How a run reaches convertDocument. The document classes bring the whole GUI library
// with them, whose loading alone takes longer than converting megabytes of plain text,
// so the converter program loads them only when a run needs them.
using DocumentConverter = bool (*)(const Options &, const engine::UserTables &, QByteArrayView,
                                   documents::Format, QByteArray *, Failure *);

// Converts the input bytes according to the options into output.
bool convertBytes(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                  DocumentConverter throughDocument, Output &output, Failure *failure);

// Plain text in and out: decoded, converted, encoded and written a piece at a time, so
// that a large file costs little memory (and no time spent on fresh memory).
bool convertText(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                 Output &output, Failure *failure);

// The whole run: parse, read, convert, write. Messages go to stderr, help to stdout.
int run(int argc, char **argv, DocumentConverter throughDocument = convertDocument);

} // namespace cli
