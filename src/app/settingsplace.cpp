#include "app/settingsplace.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

QString withSeparator(QString dir) {
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

bool sameFolder(const QString &a, const QString &b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString configHome() {
    // A relative XDG_CONFIG_HOME is invalid and is ignored, as the base directory rules say.
    const QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        return QDir::homePath() + QStringLiteral("/.config");
    return base;
}

QString installedProgramDir() {
#ifdef VORKEL_INSTALLED_PROGRAM_DIR
    return QStringLiteral(VORKEL_INSTALLED_PROGRAM_DIR);
#else
    return {};
#endif
}

QString settingsDirectory(const QString &programDir, const QString &installedDir) {
    const QFileInfo program(programDir);
    if (program.isDir() && program.isWritable() && !sameFolder(programDir, installedDir))
        return withSeparator(programDir);
    const QString dir = configHome() + QStringLiteral("/vorkel/");
    // A folder that cannot be made leaves every write failing on its own, as a
    // read-only program folder did.
    QDir().mkpath(dir);
    return dir;
}

} // namespace app
