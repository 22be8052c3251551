#include "engine/usertablefiles.h"

#include "base/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>

namespace engine {

namespace {

struct Bom {
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};
const Bom kBoms[] = {
    {QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE},
    {QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
};

QString trEntry(const UserTables &t, int slot) {
    return t.tr(slot);
}
QString rtEntry(const UserTables &t, int slot) {
    return t.rt(slot);
}

} // namespace

std::optional<QStringList> tableFileLines(QByteArrayView bytes) {
    QStringConverter::Encoding encoding = QStringConverter::Utf16LE;
    for (const Bom &bom : kBoms) {
        if (bytes.startsWith(bom.bytes)) {
            encoding = bom.encoding;
            bytes = bytes.sliced(bom.bytes.size());
            break;
        }
    }
    // Half a UTF-16 unit at the end is no character; Qt's decoder passes over it quietly.
    if (encoding != QStringConverter::Utf8 && bytes.size() % 2 != 0)
        return std::nullopt;
    // Only one mark is skipped: without ConvertInitialBom the decoder would also drop a
    // U+FEFF that begins the first entry.
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom |
                                         QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    // Bytes that are not what the mark says would become U+FFFD in the entries.
    if (decoder.hasError())
        return std::nullopt;

    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QByteArray tableFileBytes(const QStringList &entries) {
    QByteArray out("\xFF\xFE", 2);
    for (const QString &entry : entries) {
        const QString line = entry + QStringLiteral("\r\n");
        for (const QChar c : line) {
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
    }
    return out;
}

TableFile readTableFile(const QString &path, int expectedLines) {
    TableFile result;
    const QFileInfo info(path);
    if (!info.exists())
        return result;
    result.state = TableFile::State::Unreadable;
    if (info.isDir()) {
        result.problem = QStringLiteral("it is a folder");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError) {
        result.problem = file.errorString();
        return result;
    }

    result.state = TableFile::State::Invalid;
    std::optional<QStringList> lines = tableFileLines(bytes);
    if (!lines) {
        result.problem = QStringLiteral("it cannot be read in the encoding its byte-order mark "
                                        "names (UTF-16LE without one)");
    } else if (lines->size() != expectedLines) {
        result.problem =
            QStringLiteral("%1 lines, expected %2").arg(lines->size()).arg(expectedLines);
    } else {
        result.state = TableFile::State::Valid;
        result.lines = std::move(*lines);
    }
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

TableFilesLoaded LoadUserTableFiles(const QString &programDir, UserTables &tables) {
    const QDir dir(programDir);
    TableFilesLoaded loaded;
    loaded.tr = loadTable(dir, kTables[0], tables);
    loaded.rt = loadTable(dir, kTables[1], tables);
    return loaded;
}

void SaveUserTableFiles(const QString &programDir, const UserTables &tables, bool trChanged,
                        bool rtChanged) {
    const QDir dir(programDir);
    if (trChanged)
        saveTable(dir, kTables[0], tables);
    if (rtChanged)
        saveTable(dir, kTables[1], tables);
}

void DeleteUserTableFiles(const QString &programDir) {
    const QDir dir(programDir);
    for (const StoredTable &table : kTables)
        QFile::remove(dir.filePath(QString::fromLatin1(table.name)));
}

} // namespace engine
