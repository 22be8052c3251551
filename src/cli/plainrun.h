#pragma once
// The converter's commonest run, taken without loading Qt (whose loading alone costs about
// as much as converting megabytes of text): to-latin, to-cyrillic or copy with the GOST or
// Anglo-American table, of a regular file (or standard input redirected from one) that
// holds UTF-8, to standard output. It runs the same rules and the same decoding and
// encoding as the whole converter, and gives its output byte for byte.

namespace cli {

// The exit status of the run, or -1, having written nothing, when the command line or
// the input is not one it takes: the whole converter then runs it.
int plainRun(int argc, char **argv);

} // namespace cli
