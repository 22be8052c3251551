#include "engine/usertablefiles.h"

#include "base/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace engine {

namespace {

QString trEntry(const UserTables &t, int slot) {
    return t.tr(slot);
}
QString rtEntry(const UserTables &t, int slot) {
    return t.rt(slot);
}

QStringList toStringList(const TableEntries &entries) {
    QStringList out;
    out.reserve(qsizetype(entries.size()));
    for (const std::u16string &entry : entries)
        // Not fromUtf16, which would take an entry's leading U+FEFF for a byte-order mark.
        out.append(QString(reinterpret_cast<const QChar *>(entry.data()), qsizetype(entry.size())));
    return out;
}

} // namespace

std::optional<QStringList> tableFileLines(QByteArrayView bytes) {
    const std::optional<TableEntries> entries =
        tableFileEntries(std::string_view(bytes.data(), std::size_t(bytes.size())));
    if (!entries)
        return std::nullopt;
    return toStringList(*entries);
}

QByteArray tableFileBytes(const QStringList &entries) {
    TableEntries lines;
    lines.reserve(std::size_t(entries.size()));
    for (const QString &entry : entries)
        lines.push_back(entry.toStdU16String());
    const std::string bytes = tableFileContents(lines);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

TableFile readTableFile(const QString &path, int expectedLines) {
    TableFileRead read = readTableFileAt(QFile::encodeName(path).toStdString(), expectedLines);
    TableFile result;
    result.state = read.state;
    result.lines = toStringList(read.lines);
    result.problem = QString::fromLocal8Bit(read.problem.c_str());
    return result;
}

namespace {

struct StoredTable {
    const char *name;
    int lines;
    QString (*entry)(const UserTables &, int);
    void (UserTables::*setEntry)(int, const QString &);
    void (UserTables::*reset)();
};

const StoredTable kTables[] = {
    {kTrFileName, UserTables::kTrSize, trEntry, &UserTables::setTr,
     &UserTables::restoreToCyrillicDefaults},
    {kRtFileName, UserTables::kRtSize, rtEntry, &UserTables::setRt,
     &UserTables::restoreToLatinDefaults},
};

// Loads one file into its table. An invalid file is kept aside as NAME.bad for the user
// to look at instead of being deleted, and the table keeps its defaults either way. A
// file that could not be read says nothing about its contents, so it stays where it is.
bool loadTable(const QDir &dir, const StoredTable &table, UserTables &tables) {
    const QString path = dir.filePath(QString::fromLatin1(table.name));
    const TableFile file = readTableFile(path, table.lines);
    switch (file.state) {
    case TableFile::State::Missing:
    case TableFile::State::Unreadable:
        return false;
    case TableFile::State::Invalid: {
        // rename(2) replaces an older .bad in one step; when the move fails, the older
        // one is still there.
        const QByteArray from = QFile::encodeName(path);
        const QByteArray to = QFile::encodeName(path + QStringLiteral(".bad"));
        std::rename(from.constData(), to.constData());
        (tables.*table.reset)();
        return false;
    }
    case TableFile::State::Valid:
        for (int slot = 1; slot <= table.lines; ++slot)
            (tables.*table.setEntry)(slot, file.lines.at(slot - 1));
        return true;
    }
    return false;
}

void saveTable(const QDir &dir, const StoredTable &table, const UserTables &tables) {
    QStringList entries;
    for (int slot = 1; slot <= table.lines; ++slot)
        entries.append(table.entry(tables, slot));
    // Written aside and renamed over the old file, so a failed write leaves it whole.
    base::writeFileAtomically(dir.filePath(QString::fromLatin1(table.name)),
                              tableFileBytes(entries));
}

} // namespace

TableFilesLoaded loadUserTableFiles(const QString &programDir, UserTables &tables) {
    const QDir dir(programDir);
    TableFilesLoaded loaded;
    loaded.tr = loadTable(dir, kTables[0], tables);
    loaded.rt = loadTable(dir, kTables[1], tables);
    return loaded;
}

void saveUserTableFiles(const QString &programDir, const UserTables &tables, bool trChanged,
                        bool rtChanged) {
    const QDir dir(programDir);
    if (trChanged)
        saveTable(dir, kTables[0], tables);
    if (rtChanged)
        saveTable(dir, kTables[1], tables);
}

void deleteUserTableFiles(const QString &programDir) {
    const QDir dir(programDir);
    for (const StoredTable &table : kTables)
        QFile::remove(dir.filePath(QString::fromLatin1(table.name)));
}

} // namespace engine
