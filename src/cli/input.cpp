#include "cli/input.h"

#include <QFile>
#include <QFileInfo>

namespace cli {

bool readFile(const QString &path, Input *input, Failure *failure) {
    if (QFileInfo(path).isDir())
        return fail(failure, QStringLiteral("cannot read %1: it is a folder").arg(quoted(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file.errorString()));
    input->bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file.errorString()));
    return true;
}

bool readInput(const QString &path, Input *input, Failure *failure) {
    if (!path.isEmpty())
        return readFile(path, input, failure);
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
