#include "ui/icons.h"

#include <QFile>
#include <QString>

namespace ui {

QIcon icon(const char *themeName) {
    const QString name = QString::fromLatin1(themeName);
    if (name.isEmpty())
        return {};
    const QString bundled = QStringLiteral(":/icons/") + name + QStringLiteral(".png");
    QIcon fallback;
    if (QFile::exists(bundled))
        fallback = QIcon(bundled);
    // Names of the program's own commands have no theme icon; skip the theme lookup.
    if (name.startsWith(QLatin1String("vorkel-")))
        return fallback;
    return QIcon::fromTheme(name, fallback);
}

QIcon programIcon() {
    QIcon result;
    for (const int size : {16, 32, 48, 64, 128})
        result.addFile(QStringLiteral(":/icons/vorkel-%1.png").arg(size), QSize(size, size));
    return result;
}

} // namespace ui
