#pragma once
// The converter's input: a file, or standard input.

#include "cli/failure.h"

#include <QByteArray>
#include <memory>
#include <optional>

namespace cli {

// Memory that a file is read into, handed over by the system already in place rather than
// a page at a time as it is first touched (each page otherwise costs a fault).
class InputMemory {
public:
    explicit InputMemory(size_t size); // throws std::bad_alloc
    ~InputMemory();
    InputMemory(const InputMemory &) = delete;
    InputMemory &operator=(const InputMemory &) = delete;
    char *data() const { return m_data; }

private:
    char *m_data;
    size_t m_size;
};

// The input's bytes, read into memory. Not mapped from the file: a file that another
// program shortens while the converter reads it would end the run with SIGBUS, its output
// half-written.
struct Input {
    QByteArray bytes;
    std::unique_ptr<InputMemory> memory; // behind bytes, when the file's size was known
    // Whether bytes are valid UTF-8, when found out while reading: each block is checked as
    // soon as it arrives, while it is still in the cache, instead of in a pass of its own
    // over memory that has gone cold.
    std::optional<bool> validUtf8;
};

// A file, or standard input when path is empty.
bool readInput(const QString &path, Input *input, Failure *failure);
bool readFile(const QString &path, Input *input, Failure *failure);

} // namespace cli
