#pragma once
// The converter's input: a file, or standard input.

#include "cli/failure.h"

#include <QByteArray>
#include <csignal>
#include <cstddef>
#include <memory>

namespace cli {

// A regular file mapped into memory, read straight from the system's cache instead of
// copied into memory of our own first (which here costs more than converting it).
// Should another program shorten the file meanwhile, the pages past its new end read as
// zeros instead of ending the run with SIGBUS; cutShort() then says so, and the output
// refuses everything from that moment (see Output::watchInput), so that nothing built
// from those zeros is written and a file at -o stays as it was.
class InputMapping {
public:
    // nullptr when the file cannot be mapped; it is then read instead.
    static std::unique_ptr<InputMapping> map(int fd, std::size_t size);
    ~InputMapping();
    InputMapping(const InputMapping &) = delete;
    InputMapping &operator=(const InputMapping &) = delete;

    const char *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool cutShort() const { return m_cutShort != 0; }
    const volatile std::sig_atomic_t *cutShortFlag() const { return &m_cutShort; }

private:
    InputMapping(char *data, std::size_t size, std::size_t length);
    static void onBusError(int signal, siginfo_t *info, void *context);

    char *m_data;
    std::size_t m_size;
    std::size_t m_length; // whole pages
    volatile std::sig_atomic_t m_cutShort = 0;
    InputMapping *m_next = nullptr; // the other live mappings, for the signal handler
};

struct Input {
    QByteArray bytes;
    std::unique_ptr<InputMapping> mapping; // behind bytes, for a regular file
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
