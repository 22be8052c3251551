#pragma once
// The converter's input: a file, or standard input.

#include "base/posixfile.h"
#include "cli/failure.h"

#include <QByteArray>
#include <memory>

namespace cli {

// The input's bytes: a regular file mapped (see base::MappedFile: should another program
// shorten it meanwhile, the output refuses what follows, see Output::watchInput), anything
// else read into memory.
struct Input {
    QByteArray bytes;
    std::unique_ptr<base::MappedFile> mapping; // behind bytes, for a regular file
    bool cutShort() const { return mapping && mapping->cutShort(); }
    const volatile std::sig_atomic_t *cutShortFlag() const {
        return mapping ? mapping->cutShortFlag() : nullptr;
    }
};

// A file, or standard input when path is empty.
bool readInput(const QString &path, Input *input, Failure *failure);
bool readFile(const QString &path, Input *input, Failure *failure);

// What a run says of an input that was shortened while it was read.
QString cutShortMessage(const QString &path);

} // namespace cli
