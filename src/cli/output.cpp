#include "cli/output.h"

#include "base/atomicfile.h"

#include <sys/stat.h>

namespace cli {

namespace {

// True when path names something that exists and is not a regular file (symbolic links
// followed): a FIFO, a device, a socket.
bool isSpecialFile(const QString &path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode) &&
           !S_ISDIR(st.st_mode);
}

} // namespace

Output::Output(const QString &path)
    : m_path(path) {}

Output::~Output() {
    if (m_file)
        m_file->cancelWriting();
}

QString Output::where() const {
    return m_path.isEmpty() ? QStringLiteral("standard output") : quoted(m_path);
}

bool Output::open(Failure *failure) {
    if (m_path.isEmpty())
        return true;
    // Unbuffered: the converter hands over whole pieces and writes them to the descriptor
    // itself, so that a write the disk cuts short names its cause.
    if (isSpecialFile(m_path)) {
        m_direct = std::make_unique<QFile>(m_path);
        if (!m_direct->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return fail(
                failure,
                QStringLiteral("cannot write %1: %2").arg(where(), m_direct->errorString()));
        m_fd = m_direct->handle();
        return true;
    }
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(failure,
                    QStringLiteral("cannot write %1: %2").arg(where(), m_file->errorString()));
    m_fd = m_file->handle();
    return true;
}

void Output::watchInput(const volatile std::sig_atomic_t *cutShort, const QString &message) {
    m_inputCutShort = cutShort;
    m_inputMessage = message;
}

bool Output::write(QByteArrayView bytes) {
    if (inputCutShort())
        return false;
    if (!m_ok || bytes.isEmpty())
        return m_ok;
    m_ok = base::writeAll(m_fd, bytes, &m_error);
    return m_ok;
}

bool Output::finish(Failure *failure) {
    if (inputCutShort()) {
        if (m_file)
            m_file->cancelWriting();
        m_file.reset();
        return fail(failure, m_inputMessage);
    }
    if (!m_ok) {
        if (m_file) {
            m_file->cancelWriting();
            m_file.reset();
        }
        return fail(failure, QStringLiteral("cannot write %1: %2").arg(where(), m_error));
    }
    if (m_file) {
        const bool committed = m_file->commit();
        const QString reason = m_file->errorString();
        m_file.reset();
        if (!committed)
            return fail(failure, QStringLiteral("cannot write %1: %2").arg(where(), reason));
    }
    return true;
}

} // namespace cli
