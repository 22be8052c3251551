#include "cli/input.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace cli {

namespace {

// Regular files (standard input included, when it is one) are mapped; anything else, or
// a file that cannot be mapped, is read.
bool mapFile(int fd, Input *input) {
    input->mapping = base::MappedFile::map(fd);
    if (!input->mapping)
        return false;
    input->bytes =
        QByteArray::fromRawData(input->mapping->data(), qsizetype(input->mapping->size()));
    return true;
}

} // namespace

QString cutShortMessage(const QString &path) {
    const QString name = path.isEmpty() ? QStringLiteral("standard input") : quoted(path);
    return QStringLiteral("cannot read %1: it was shortened while it was read").arg(name);
}

bool readFile(const QString &path, Input *input, Failure *failure) {
    if (QFileInfo(path).isDir())
        return fail(failure, QStringLiteral("cannot read %1: it is a folder").arg(quoted(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file.errorString()));
    if (mapFile(file.handle(), input))
        return true;
    input->bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file.errorString()));
    return true;
}

bool readInput(const QString &path, Input *input, Failure *failure) {
    if (!path.isEmpty())
        return readFile(path, input, failure);
    if (mapFile(STDIN_FILENO, input))
        return true;
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return fail(failure, QStringLiteral("cannot read standard input"));
    input->bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return fail(failure,
                    QStringLiteral("cannot read standard input: %1").arg(in.errorString()));
    return true;
}

} // namespace cli
