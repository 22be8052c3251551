#include "base/atomicfile.h"

#include "base/posixfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace base {

namespace {

bool failed(int failure, QString *error) {
    if (failure && error)
        *error = QString::fromLocal8Bit(std::strerror(failure));
    return failure != 0;
}

} // namespace

bool writeAll(int fd, QByteArrayView bytes, QString *error) {
    return !failed(writeFully(fd, bytes.data(), std::size_t(bytes.size())), error);
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error) {
    // The converter's own output file: written aside and renamed over the old one, whose
    // permissions it keeps, with the system's own reason for a failure ("No space left on
    // device", "File too large") rather than Qt's "Unknown error".
    if (path.isEmpty())
        return !failed(ENOENT, error); // never standard output
    OutputFile file;
    if (failed(file.open(QFile::encodeName(path).toStdString()), error))
        return false;
    if (failed(file.write(bytes.constData(), std::size_t(bytes.size())), error)) {
        file.discard();
        return false;
    }
    return !failed(file.commit(), error);
}

} // namespace base
