#pragma once
// The converter's command line: the command, its options and the help text. Parsing
// never exits; it reports a usage error for the caller to print.

#include "cli/commands.h"
#include "documents/documentfile.h"
#include "engine/translit.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace cli {

struct Options {
    Command command = Command::ToLatin;
    engine::Table table = engine::Table::Anglo;
    QString tablesDir;  // empty: the built-in user tables
    QString input;      // empty or "-": standard input
    QStringList inputs; // count, detect: every input ("" standard input)
    tools::Recoding recoding = tools::Recoding::WinToDos; // recode: FROM-TO
    bool guessRecoding = false;                           // recode auto: the guessed FROM-TO
    QString output;                                       // empty: standard output
    std::optional<documents::Format> format;              // unset: RTF in gives RTF out
    std::optional<documents::Encoding> encoding;          // unset: the encoding read in
    bool help = false;
};

struct ParsedOptions {
    Options options;
    QString error; // non-empty: a usage error
};

// arguments without the program name.
ParsedOptions parseOptions(const QStringList &arguments);
QString helpText();

} // namespace cli
