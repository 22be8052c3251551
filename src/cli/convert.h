#pragma once
// The converter's work, apart from main() so tests can call it: read the input, convert
// it (plain text by the rules directly, RTF through the text pass on a document), write
// the output. Reading and writing are separate steps, each reporting its own error.

#include "cli/options.h"
#include "documents/textcodec.h"
#include "engine/usertables.h"

#include <QByteArray>
#include <QFile>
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

// Writes to standard output when path is empty, else atomically so that a failed
// run never leaves a half-written file.
bool writeOutput(const QString &path, const QByteArray &bytes, Failure *failure);

// The user table for the command's direction: built-in, or read from its file in dir.
bool loadUserTable(const Options &options, engine::UserTables *tables, Failure *failure);

// Converts the input bytes into the output bytes according to the options.
bool convertBytes(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                  QByteArray *output, Failure *failure);

// Plain text in and out: decoded, converted and encoded a piece at a time, so that only
// the output is ever held whole.
QByteArray convertText(const Options &options, const engine::UserTables &tables,
                       QByteArrayView input);

// RTF in or out: through a document and the text pass, keeping the formatting.
bool convertDocument(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                     documents::Format format, QByteArray *output, Failure *failure);

// The whole run: parse, read, convert, write. Messages go to stderr, help to stdout.
int run(int argc, char **argv);

} // namespace cli
