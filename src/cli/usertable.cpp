/*
 * Fills one direction's user table from a file in the chosen folder, changing the caller's tables
 * only after the whole file has been read and found valid, so a failure leaves them as they were.
 */
#include "cli/usertable.h"

#include "engine/usertablefiles.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

bool loadUserTable(const Options &options, engine::UserTables *tables, Failure *failure) {
    if (options.tablesDir.isEmpty())
        return true;
    // A folder that was named but is not there is an error, unlike a missing file inside it, which
    // succeeds below.
    if (!QFileInfo(options.tablesDir).isDir())
        return fail(
            failure,
            QStringLiteral("table folder %1 does not exist").arg(quoted(options.tablesDir)));
    // The direction picks file name, line count and setter together; these must agree.
    const bool toLatin = directionOf(options.command) == engine::Direction::ToLatin;
    const QString path =
        QDir(options.tablesDir)
            .filePath(QLatin1String(toLatin ? engine::kRtFileName : engine::kTrFileName));
    const int expected = toLatin ? engine::UserTables::kRtSize : engine::UserTables::kTrSize;
    const engine::TableFile file = engine::readTableFile(path, expected);
    switch (file.state) {
    case engine::TableFile::State::Missing:
        return true; // as at start-up: no file, the built-in table
    case engine::TableFile::State::Unreadable:
        return fail(
            failure,
            QStringLiteral("cannot read user table file %1: %2").arg(quoted(path), file.problem));
    case engine::TableFile::State::Invalid:
        return fail(
            failure,
            QStringLiteral("invalid user table file %1: %2").arg(quoted(path), file.problem));
    case engine::TableFile::State::Valid:
        break;
    }
    for (int slot = 1; slot <= expected; ++slot) {
        if (toLatin)
            tables->setRt(slot, file.lines.at(slot - 1));
        else
            tables->setTr(slot, file.lines.at(slot - 1));
    }
    return true;
}

} // namespace cli
