#pragma once
// The converter's input: a file, or standard input.

#include "cli/failure.h"

#include <QByteArray>
#include <QFile>
#include <memory>

namespace cli {

// The input's bytes; a file is mapped rather than copied when the system allows.
struct Input {
    QByteArray bytes;
    std::unique_ptr<QFile> mapped; // keeps the mapping behind bytes alive
};

// A file, or standard input when path is empty.
bool readInput(const QString &path, Input *input, Failure *failure);
bool readFile(const QString &path, Input *input, Failure *failure);

} // namespace cli
