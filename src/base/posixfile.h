#pragma once
// Files through the system's own calls: a read-only mapping that survives the file being
// shortened, and a write that goes on after the system cut it short. The standard library
// alone, so that the converter can take a plain-text run without loading Qt.

#include <csignal>
#include <cstddef>
#include <memory>

namespace base {

// A regular file mapped into memory, read straight from the system's cache instead of
// copied into memory of our own first (which costs more than converting it). Should
// another program shorten the file meanwhile, the pages past its new end read as zeros
// instead of ending the program with SIGBUS, and cutShort() says so: whoever reads the
// mapping must then throw away what it made of it.
class MappedFile {
public:
    // nullptr when fd is not a regular file of at least one byte read from its start, or
    // when it cannot be mapped: it is then read instead.
    static std::unique_ptr<MappedFile> map(int fd);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    const char *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool cutShort() const { return m_cutShort != 0; }
    // For a reader in another module: the flag, not a copy of this class's code.
    const volatile std::sig_atomic_t *cutShortFlag() const { return &m_cutShort; }

private:
    MappedFile(char *data, std::size_t size, std::size_t length);
    static void onBusError(int signal, siginfo_t *info, void *context);

    char *m_data;
    std::size_t m_size;
    std::size_t m_length; // whole pages
    volatile std::sig_atomic_t m_cutShort = 0;
    MappedFile *m_next = nullptr; // the other live mappings, for the signal handler
};

// Writes all of size bytes to fd, going on after a write the system cut short. 0, or the
// errno of the failure (ENOSPC for a write that takes nothing and names no error).
int writeFully(int fd, const char *data, std::size_t size);

} // namespace base
