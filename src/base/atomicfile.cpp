#include "base/atomicfile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace base {

bool writeAll(int fd, QByteArrayView bytes, QString *error) {
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing and names no error can only be a full disk.
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error) {
    // Written through the descriptor rather than QFile::write: Qt reports a write that the
    // disk cut short as "Unknown error" (and, buffered, as a success); the system's own
    // reason tells the user what to do. A failed write leaves the old file as it was.
    QSaveFile file(path);
    QString reason;
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (written && !writeAll(file.handle(), bytes, &reason))
        written = false;
    else if (written && !file.commit())
        written = false;
    if (!written) {
        if (error)
            *error = reason.isEmpty() ? file.errorString() : reason;
        file.cancelWriting();
    }
    return written;
}

} // namespace base
