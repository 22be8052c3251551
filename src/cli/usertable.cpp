#include "cli/usertable.h"

#include "engine/usertablefiles.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

bool loadUserTable(const Options &options, engine::UserTables *tables, Failure *failure) {
    if (options.tablesDir.isEmpty())
        return true;
    if (!QFileInfo(options.tablesDir).isDir())
        return fail(
            failure,
            QStringLiteral("table folder %1 does not exist").arg(quoted(options.tablesDir)));
    const bool toLatin = directionOf(options.command) == engine::Direction::ToLatin;
    const QString path =
        QDir(options.tablesDir)
            .filePath(QLatin1String(toLatin ? engine::kRtFileName : engine::kTrFileName));
    if (!QFileInfo::exists(path))
        return true; // as at start-up: no file, the built-in table
    const int expected = toLatin ? engine::UserTables::kRtSize : engine::UserTables::kTrSize;
    const std::optional<QStringList> lines = engine::readTableFile(path, expected);
    if (!lines) {
        if (!QFileInfo(path).isReadable())
            return fail(failure,
                        QStringLiteral("cannot read user table file %1").arg(quoted(path)));
        return fail(failure, QStringLiteral("invalid user table file %1: expected %2 lines")
                                 .arg(quoted(path))
                                 .arg(expected));
    }
    for (int slot = 1; slot <= expected; ++slot) {
        if (toLatin)
            tables->setRt(slot, lines->at(slot - 1));
        else
            tables->setTr(slot, lines->at(slot - 1));
    }
    return true;
}

} // namespace cli
