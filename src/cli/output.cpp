#include "cli/output.h"

#include <cstdio>

namespace cli {

Output::Output(const QString &path)
    : m_path(path) {}

Output::~Output() {
    if (m_file)
        m_file->cancelWriting();
}

bool Output::open(Failure *failure) {
    if (m_path.isEmpty())
        return true;
    m_file = std::make_unique<QSaveFile>(m_path);
    // Unbuffered: a write that the disk cuts short must show as a failure.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(
            failure,
            QStringLiteral("cannot write %1: %2").arg(quoted(m_path), m_file->errorString()));
    return true;
}

bool Output::write(QByteArrayView bytes) {
    if (!m_ok || bytes.isEmpty())
        return m_ok;
    if (m_file)
        m_ok = m_file->write(bytes.data(), bytes.size()) == bytes.size();
    else
        m_ok = std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    return m_ok;
}

bool Output::finish(Failure *failure) {
    if (!m_file) {
        if (!m_ok || std::fflush(stdout) != 0)
            return fail(failure, QStringLiteral("cannot write to standard output"));
        return true;
    }
    if (!m_ok || !m_file->commit()) {
        const QString reason = m_file->errorString();
        m_file->cancelWriting();
        m_file.reset();
        return fail(failure, QStringLiteral("cannot write %1: %2").arg(quoted(m_path), reason));
    }
    m_file.reset();
    return true;
}

} // namespace cli
