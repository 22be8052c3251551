#include "documents/filetypes.h"

namespace documents {

QString filterExtension(int index) {
    return filterFormat(index) == Format::Txt ? QStringLiteral(".txt") : QStringLiteral(".rtf");
}

QStringList fileTypeFilters() {
    QStringList filters;
    for (const char *type : kFileTypes)
        filters.append(QString::fromUtf8(type));
    return filters;
}

QString withExtension(const QString &path, const QString &extension) {
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot >= nameStart)
        return path.left(dot) + extension;
    return path + extension;
}

} // namespace documents
