#pragma once
// The converter's run, in the standard library alone: parse, read, convert, write. Text is
// read, converted and written a piece at a time, so a large file costs little memory; RTF,
// in or out, goes to the document module (rtfjob.h), the only part that loads Qt.

namespace cli {

// The whole run: messages go to standard error, help to standard output. Returns the
// exit status.
int run(int argc, char **argv);

} // namespace cli
