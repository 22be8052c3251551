#pragma once
// The converter's input: a file, or standard input.

#include "cli/failure.h"

#include <QByteArray>

namespace cli {

// The input's bytes, read into memory. Not mapped: a file that another program shortens
// while the converter reads it would end the run with SIGBUS, its output half-written.
struct Input {
    QByteArray bytes;
};

// A file, or standard input when path is empty.
bool readInput(const QString &path, Input *input, Failure *failure);
bool readFile(const QString &path, Input *input, Failure *failure);

} // namespace cli
