#pragma once
// The files that keep the user tables between runs: tr_u.dat and rt_u.dat in the
// program directory, UTF-16LE lines with a byte-order mark, one entry a line.

#include "engine/usertables.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace engine {

inline constexpr char kTrFileName[] = "tr_u.dat";
inline constexpr char kRtFileName[] = "rt_u.dat";

// Splits a table file into its lines (BOM FF FE / FE FF / EF BB BF honoured, UTF-16LE
// without one; CR LF, CR or LF end a line; a final terminator starts no new line).
QStringList tableFileLines(const QByteArray &bytes);
// The bytes a table file is written as: FF FE, then each entry followed by CR LF.
QByteArray tableFileBytes(const QStringList &entries);

// Reads one table file; nullopt when it is missing, unreadable or has the wrong number
// of lines.
std::optional<QStringList> readTableFile(const QString &path, int expectedLines);

struct TableFilesLoaded {
    bool tr = false; // tr_u.dat was read with exactly 52 lines
    bool rt = false; // rt_u.dat was read with exactly 66 lines
};

// Start-up step. A file with the wrong number of lines is moved aside to NAME.bad
// (replacing an older one) and its table gets its defaults back.
TableFilesLoaded LoadUserTableFiles(const QString &programDir, UserTables &tables);

// Close-down step: writes (atomically) the file of each table whose flag is set.
void SaveUserTableFiles(const QString &programDir, const UserTables &tables, bool trChanged,
                        bool rtChanged);

} // namespace engine
