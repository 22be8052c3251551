#include "cli/input.h"

#include <QFileInfo>

namespace cli {

bool readFile(const QString &path, Input *input, Failure *failure) {
    if (QFileInfo(path).isDir())
        return fail(failure, QStringLiteral("cannot read %1: it is a folder").arg(quoted(path)));
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file->errorString()));
    const qint64 size = file->size();
    if (size > 0 && !file->isSequential()) {
        if (uchar *data = file->map(0, size)) {
            input->bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), size);
            input->mapped = std::move(file);
            return true;
        }
    }
    input->bytes = file->readAll();
    if (file->error() != QFileDevice::NoError)
        return fail(failure,
                    QStringLiteral("cannot read %1: %2").arg(quoted(path), file->errorString()));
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
