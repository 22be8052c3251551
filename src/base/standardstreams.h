#pragma once
// Standard input, output and error that the caller left closed. The system gives the next
// file a program opens the lowest free descriptor: with descriptor 2 closed, the first
// file opened would become standard error and receive every diagnostic written to it.

namespace base {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Call first thing in
// main, before anything opens a file.
void openClosedStandardStreams();

} // namespace base
