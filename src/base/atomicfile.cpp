#include "base/atomicfile.h"

#include "base/posixfile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace base {

bool writeAll(int fd, QByteArrayView bytes, QString *error) {
    const int failure = writeFully(fd, bytes.data(), std::size_t(bytes.size()));
    if (failure && error)
        *error = QString::fromLocal8Bit(std::strerror(failure));
    return failure == 0;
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
