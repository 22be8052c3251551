#pragma once
// The files that keep the user tables between runs: tr_u.dat and rt_u.dat in the
// program directory, UTF-16LE lines with a byte-order mark, one entry a line. Read and
// written by the Qt-free code of tablefile.h, which the converter uses too.

#include "engine/tablefile.h"
#include "engine/usertables.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

namespace engine {

// Splits a table file into its lines (BOM FF FE / FE FF / EF BB BF honoured, UTF-16LE
// without one; CR LF, CR or LF end a line; a final terminator starts no new line).
// nullopt when the bytes cannot be read in the encoding they claim.
std::optional<QStringList> tableFileLines(QByteArrayView bytes);
// The bytes a table file is written as: FF FE, then each entry followed by CR LF.
QByteArray tableFileBytes(const QStringList &entries);

struct TableFile {
    using State = TableFileState;
    State state = State::Missing;
    QStringList lines; // Valid: exactly the expected number of entries
    QString problem;   // Unreadable, Invalid: why, for a message
};

// The one reader of table files, for start-up and for the converter alike.
TableFile readTableFile(const QString &path, int expectedLines);

struct TableFilesLoaded {
    bool tr = false; // tr_u.dat was read with exactly 52 lines
    bool rt = false; // rt_u.dat was read with exactly 66 lines
};

// Start-up step. An invalid file is moved aside to NAME.bad (replacing an older one) and
// its table gets its defaults back; an unreadable file stays where it is.
TableFilesLoaded loadUserTableFiles(const QString &programDir, UserTables &tables);

// Close-down step: writes (atomically) the file of each table whose flag is set.
void saveUserTableFiles(const QString &programDir, const UserTables &tables, bool trChanged,
                        bool rtChanged);

// Reset step: deletes both files; one that cannot be deleted is passed over.
void deleteUserTableFiles(const QString &programDir);

} // namespace engine
