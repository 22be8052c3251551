#pragma once
// The converter's work, apart from main() so tests can call it: read the input, convert
// it (plain text by the rules directly, RTF through the text pass on a document), write
// the output. Reading and writing are separate steps, each reporting its own error.

#include "cli/options.h"
#include "documents/textcodec.h"
#include "engine/usertables.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QTextDocument;

namespace cli {

struct Failure {
    QString message; // one line, without the program name
    int exitCode = 1;
};

// Raw bytes of a file, or of standard input when path is empty.
bool readInput(const QString &path, QByteArray *bytes, Failure *failure);

// Writes to standard output when path is empty, else through QSaveFile so that a failed
// run never leaves a half-written file.
bool writeOutput(const QString &path, const QByteArray &bytes, Failure *failure);

// The user table for the command's direction: built-in, or read from its file in dir.
bool loadUserTable(const Options &options, engine::UserTables *tables, Failure *failure);

// Converts the input bytes into the output bytes according to the options.
bool convertBytes(const Options &options, const engine::UserTables &tables, const QByteArray &input,
                  QByteArray *output, Failure *failure);

// The whole run: parse, read, convert, write. Messages go to stderr, help to stdout.
int run(int argc, char **argv);

} // namespace cli
