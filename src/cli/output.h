#pragma once
// Where the converter's result goes, written a piece at a time.

#include "cli/failure.h"

#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <csignal>
#include <memory>

namespace cli {

// Standard output when path is empty. A regular file (or a new one) is written to a
// temporary file beside path that replaces it only once the whole result is written, so
// that a failed run never leaves a half-written file. Anything else that exists at path
// (a FIFO, a device such as /dev/null) is written directly: replacing it would take it
// from whoever reads it.
class Output {
public:
    explicit Output(const QString &path);
    ~Output();
    bool open(Failure *failure);
    // False once anything failed; finish() then tells why.
    bool write(QByteArrayView bytes);
    bool finish(Failure *failure);
    // Refuses every write, and the output as a whole, once *cutShort is set: what follows
    // would be built from an input that lost its end while it was read. finish() then
    // fails with message. nullptr: watches nothing.
    void watchInput(const volatile std::sig_atomic_t *cutShort, const QString &message);

private:
    bool inputCutShort() const { return m_inputCutShort && *m_inputCutShort; }
    QString where() const;

    QString m_path;
    std::unique_ptr<QSaveFile> m_file; // regular files
    std::unique_ptr<QFile> m_direct;   // FIFOs and devices
    int m_fd = 1;
    QString m_error; // why the first failed write failed
    bool m_ok = true;
    const volatile std::sig_atomic_t *m_inputCutShort = nullptr;
    QString m_inputMessage;
};

} // namespace cli
