#pragma once
// The converter's run, apart from main() so tests can call it: read the input, convert
// it (plain text a piece at a time, RTF through the text pass on a document), write the
// output. Reading, converting and writing are steps of their own (input.h, textstream.h,
// output.h), each reporting its own error.

#include "cli/failure.h"
#include "cli/options.h"
#include "cli/output.h"
#include "documents/textcodec.h"
#include "engine/usertables.h"

#include <QByteArray>
#include <QByteArrayView>

namespace cli {

// RTF in or out, written to output: RTF through a document and the text pass, keeping the
// formatting; plain text to RTF a piece at a time, as it has no formatting to keep.
bool convertDocument(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                     documents::Format format, Output &output, Failure *failure);

// How a run reaches convertDocument. The document classes bring the whole GUI library
// with them, whose loading alone takes longer than converting megabytes of plain text,
// so the converter program loads them only when a run needs them.
using DocumentConverter = bool (*)(const Options &, const engine::UserTables &, QByteArrayView,
                                   documents::Format, Output &, Failure *);

// recode auto resolved for text: the guessed direction, or copy when there is none; says
// on standard error which it applied.
Options withGuessedRecoding(const Options &options, QStringView text);

// Converts the input bytes according to the options into output.
bool convertBytes(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                  DocumentConverter throughDocument, Output &output, Failure *failure);

// The whole run: parse, read, convert, write. Messages go to stderr, help to stdout.
int run(int argc, char **argv, DocumentConverter throughDocument = convertDocument);

} // namespace cli
