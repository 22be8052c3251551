#pragma once
// File and text helpers shared by the tests: whole-file bytes, a write limit that makes
// saves fail half-way, and checks on the text a reader hands on.

#include <QByteArray>
#include <QString>

#include <sys/resource.h>

namespace testing {

// The whole file; "<missing>" when it cannot be read, so that no expected content, not
// even an empty one, matches a file that is not there.
QByteArray readBytes(const QString &path);

// Writes the file whole, recording a test failure when it cannot.
void writeBytes(const QString &path, const QByteArray &bytes);

// UTF-16 code units as bytes in the given order, without a byte-order mark.
QByteArray utf16Bytes(const QString &text, bool bigEndian);

// No lone surrogate: every high surrogate is followed by a low one and no low one stands
// alone.
bool isValidUtf16(const QString &text);

// Stops writes past a size for this process (root included) and ignores SIGXFSZ, so a
// save can be made to fail half-way as on a full disk; restored when it goes out of scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_saved = false;
    bool m_ok = false;
};

} // namespace testing
