#include "engine/usertablefiles.h"

#include "base/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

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

QStringList tableFileLines(const QByteArray &bytes) {
    QByteArrayView body(bytes);
    QStringConverter::Encoding encoding = QStringConverter::Utf16LE;
    for (const Bom &bom : kBoms) {
        if (body.startsWith(bom.bytes)) {
            encoding = bom.encoding;
            body = body.sliced(bom.bytes.size());
            break;
        }
    }
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    const QString text = decoder(body);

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

std::optional<QStringList> readTableFile(const QString &path, int expectedLines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        return std::nullopt;
    QStringList lines = tableFileLines(bytes);
    if (lines.size() != expectedLines)
        return std::nullopt;
    return lines;
}

namespace {

struct Table {
    const char *name;
    int lines;
    QString (*entry)(const UserTables &, int);
    void (UserTables::*setEntry)(int, const QString &);
    void (UserTables::*reset)();
};

const Table kTables[] = {
    {kTrFileName, UserTables::kTrSize, trEntry, &UserTables::setTr, &UserTables::trTabExecute},
    {kRtFileName, UserTables::kRtSize, rtEntry, &UserTables::setRt, &UserTables::rtTabExecute},
};

// Loads one file into its table; an invalid file is kept aside as NAME.bad for the user
// to look at instead of being deleted, and the table keeps its defaults either way.
bool loadTable(const QDir &dir, const Table &table, UserTables &tables) {
    const QString path = dir.filePath(QString::fromLatin1(table.name));
    if (!QFile::exists(path))
        return false;
    if (const auto lines = readTableFile(path, table.lines)) {
        for (int slot = 1; slot <= table.lines; ++slot)
            (tables.*table.setEntry)(slot, lines->at(slot - 1));
        return true;
    }
    const QString bad = path + QStringLiteral(".bad");
    QFile::remove(bad);
    QFile::rename(path, bad);
    (tables.*table.reset)();
    return false;
}

void saveTable(const QDir &dir, const Table &table, const UserTables &tables) {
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

} // namespace engine
