#include "app/inistore.h"

#include "base/atomicfile.h"
#include "base/bom.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

#include <algorithm>
#include <cctype>
#include <sys/stat.h>

namespace app {

namespace {

const QByteArray kUtf8Bom = base::kUtf8Bom.toByteArray();

// The file as lines without their terminators; bytes are kept as they are, and so is each
// line's own ending, so that lines the store does not touch are written back unchanged.
struct IniLines {
    bool bom = false;
    QList<QByteArray> lines;
    QList<QByteArray> endings; // "\n", "\r\n", or "" for a last line without one
};

enum class ReadResult { Missing, Ok, Failed };

const QByteArray kLf("\n");
const QByteArray kCrLf("\r\n");

ReadResult readLines(const QString &path, IniLines &out) {
    const QFileInfo info(path);
    if (!info.exists())
        return info.isSymLink() ? ReadResult::Failed : ReadResult::Missing;
    if (info.isDir())
        return ReadResult::Failed;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::Failed;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ReadResult::Failed;
    if (data.startsWith(kUtf8Bom)) {
        out.bom = true;
        data.remove(0, kUtf8Bom.size());
    }
    if (data.isEmpty())
        return ReadResult::Ok;
    out.lines = data.split('\n');
    out.endings.fill(kLf, out.lines.size());
    if (data.endsWith('\n')) {
        out.lines.removeLast();
        out.endings.removeLast();
    } else {
        out.endings.last().clear();
    }
    for (qsizetype i = 0; i < out.lines.size(); ++i) {
        if (out.lines[i].endsWith('\r') && !out.endings[i].isEmpty()) {
            out.lines[i].chop(1);
            out.endings[i] = kCrLf;
        }
    }
    return ReadResult::Ok;
}

// New lines end as the file's lines do: CR LF when it has any, else LF.
QByteArray newLineEnding(const IniLines &ini) {
    return ini.endings.contains(kCrLf) ? kCrLf : kLf;
}

void insertLine(IniLines &ini, qsizetype at, const QByteArray &line) {
    const QByteArray ending = newLineEnding(ini);
    // A last line without an ending gets one once a line follows it.
    if (at == ini.lines.size() && at > 0 && ini.endings.last().isEmpty())
        ini.endings.last() = ending;
    ini.lines.insert(at, line);
    ini.endings.insert(at, ending);
}

// The section name of a header line "[name]", or nullopt for any other line.
std::optional<QString> sectionName(const QByteArray &line) {
    // Most lines are keys: tell them apart before copying anything.
    const char *c = line.constData();
    const char *const end = c + line.size();
    while (c < end && std::isspace(static_cast<unsigned char>(*c)))
        ++c;
    if (c == end || *c != '[')
        return std::nullopt;
    const QByteArray t = line.trimmed();
    const qsizetype close = t.lastIndexOf(']');
    if (close < 0)
        return std::nullopt;
    return QString::fromUtf8(t.mid(1, close - 1)).trimmed();
}

struct KeyLine {
    QString key;
    QByteArray rawValue;
};

// A "key=value" line; comments (;) and lines without '=' are not keys.
std::optional<KeyLine> keyLine(const QByteArray &line) {
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';'))
        return std::nullopt;
    const qsizetype eq = t.indexOf('=');
    if (eq <= 0)
        return std::nullopt;
    QString key = QString::fromUtf8(t.left(eq)).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    return KeyLine{key, t.mid(eq + 1)};
}

// Names match without regard to case: sections are indexed case-folded.
QString foldedName(QStringView name) {
    return name.toString().toCaseFolded();
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a section and a key stand in the lines: the first section of that name, and the
// first key of that name inside it.
struct Location {
    qsizetype sectionLine = -1; // the header line
    qsizetype sectionEnd = -1;  // one past the section's last line
    qsizetype keyLine = -1;
    QString fileKey; // the key as spelled in the file
    QByteArray rawValue;
};

// The sections of the lines, found in one pass, so that looking a key up reads only its
// section's lines. Keys are not indexed: a file grown large holds many of them, and the
// program asks for a few.
class IniIndex {
public:
    void build(const QList<QByteArray> &lines) {
        m_sections.clear();
        QString current; // the folded name of the section being read, if it is indexed
        bool indexing = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const std::optional<QString> name = sectionName(lines[i]);
            if (!name)
                continue;
            if (indexing)
                m_sections[current].end = i;
            current = foldedName(*name);
            indexing = !m_sections.contains(current);
            if (indexing)
                m_sections.insert(current, Span{i, lines.size()});
        }
    }

    Location locate(const QList<QByteArray> &lines, QStringView section, QStringView key) const {
        Location loc;
        const auto s = m_sections.constFind(foldedName(section));
        if (s == m_sections.cend())
            return loc;
        loc.sectionLine = s->header;
        loc.sectionEnd = s->end;
        for (qsizetype i = s->header + 1; i < s->end; ++i) {
            std::optional<KeyLine> kl = keyLine(lines[i]);
            if (kl && sameName(kl->key, key)) {
                loc.keyLine = i;
                loc.fileKey = std::move(kl->key);
                loc.rawValue = std::move(kl->rawValue);
                break;
            }
        }
        return loc;
    }

    // A line is about to be inserted at at: everything from there on moves down one. A
    // section ending right there keeps its end (the caller says with lineAdded whether the
    // new line is its own).
    void lineInserted(qsizetype at) {
        for (Span &span : m_sections) {
            if (span.header >= at)
                ++span.header;
            if (span.end > at)
                ++span.end;
        }
    }

    void addSection(QStringView section, qsizetype header) {
        m_sections.insert(foldedName(section), Span{header, header + 1});
    }
    // A line written at line, the last of its section.
    void lineAdded(QStringView section, qsizetype line) {
        Span &span = m_sections[foldedName(section)];
        span.end = std::max(span.end, line + 1);
    }

private:
    struct Span {
        qsizetype header = -1;
        qsizetype end = -1; // one past the section's last line
    };

    QHash<QString, Span> m_sections;
};

// What identifies one state of the file on disk: a write by anyone changes one of these.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp &o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

FileStamp stampOf(const QString &path) {
    FileStamp stamp;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;
    return stamp;
}

// Blanks around the value are not part of it, and one pair of matching quotes around it
// is removed, as the private-profile reader does.
QString valueText(const QByteArray &raw) {
    QString v = QString::fromUtf8(raw).trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

bool hasLineBreak(QStringView s) {
    return s.contains(u'\n') || s.contains(u'\r');
}

// One key written into the lines, the index kept in step; false, with nothing changed,
// for a name or value that would end its line early or be read back as another section
// or key, which would corrupt the file.
bool writeKey(IniLines &ini, IniIndex &index, QStringView section, QStringView key,
              const QString &value) {
    const QString sectionTrimmed = section.trimmed().toString();
    const QString keyTrimmed = key.trimmed().toString();
    if (sectionTrimmed.isEmpty() || keyTrimmed.isEmpty() || hasLineBreak(section) ||
        hasLineBreak(key) || hasLineBreak(value) || sectionTrimmed.contains(u']') ||
        keyTrimmed.contains(u'=') || keyTrimmed.startsWith(u';') || keyTrimmed.startsWith(u'['))
        return false;

    const Location loc = index.locate(ini.lines, sectionTrimmed, keyTrimmed);
    if (loc.keyLine >= 0) {
        ini.lines[loc.keyLine] = (loc.fileKey + u'=' + value).toUtf8();
        return true;
    }
    if (loc.sectionLine >= 0) {
        // After the section's last non-blank line, so blank lines before the next
        // section stay where they are.
        qsizetype at = loc.sectionEnd;
        while (at - 1 > loc.sectionLine && ini.lines[at - 1].trimmed().isEmpty())
            --at;
        index.lineInserted(at);
        insertLine(ini, at, (keyTrimmed + u'=' + value).toUtf8());
        index.lineAdded(sectionTrimmed, at);
        return true;
    }
    const qsizetype header = ini.lines.size();
    insertLine(ini, header, (u'[' + sectionTrimmed + u']').toUtf8());
    index.addSection(sectionTrimmed, header);
    insertLine(ini, header + 1, (keyTrimmed + u'=' + value).toUtf8());
    index.lineAdded(sectionTrimmed, header + 1);
    return true;
}

} // namespace

struct IniStore::Snapshot {
    FileStamp stamp; // of the file the lines were read from or written to
    IniLines ini;
    IniIndex index;
};

IniStore::IniStore(QString path)
    : m_path(std::move(path)) {}

const IniStore::Snapshot *IniStore::snapshot(bool *failed) const {
    *failed = false;
    const FileStamp now = stampOf(m_path);
    if (m_snapshot && m_snapshot->stamp == now)
        return m_snapshot.get();
    auto fresh = std::make_shared<Snapshot>();
    switch (readLines(m_path, fresh->ini)) {
    case ReadResult::Failed:
        m_snapshot.reset();
        *failed = true;
        return nullptr;
    case ReadResult::Missing:
        fresh->ini = IniLines();
        break; // stamped as missing, which a later stat of a missing file matches
    case ReadResult::Ok:
        fresh->stamp = now;
        break;
    }
    fresh->index.build(fresh->ini.lines);
    m_snapshot = std::move(fresh);
    return m_snapshot.get();
}

std::optional<QString> IniStore::value(QStringView section, QStringView key) const {
    bool failed = false;
    const Snapshot *file = snapshot(&failed);
    if (!file)
        return std::nullopt;
    const Location loc = file->index.locate(file->ini.lines, section, key);
    if (loc.keyLine < 0)
        return std::nullopt;
    return valueText(loc.rawValue);
}

QString IniStore::value(QStringView section, QStringView key, const QString &fallback) const {
    return value(section, key).value_or(fallback);
}

bool IniStore::setValue(QStringView section, QStringView key, const QString &value) {
    return setValues({Write{section.toString(), key.toString(), value}});
}

bool IniStore::setValues(const QList<Write> &writes, int *refused) {
    if (refused)
        *refused = 0;
    bool failed = false;
    const Snapshot *file = snapshot(&failed);
    if (!file)
        return false; // never replace a file we could not read with a near-empty one
    auto next = std::make_shared<Snapshot>(*file); // the lines' bytes are shared, not copied
    int bad = 0;
    for (const Write &w : writes) {
        if (!writeKey(next->ini, next->index, w.section, w.key, w.value))
            ++bad;
    }
    if (refused)
        *refused = bad;
    if (bad == writes.size())
        return writes.isEmpty();

    QByteArray data;
    qsizetype size = next->ini.bom ? kUtf8Bom.size() : 0;
    for (qsizetype i = 0; i < next->ini.lines.size(); ++i)
        size += next->ini.lines[i].size() + next->ini.endings[i].size();
    data.reserve(size);
    if (next->ini.bom)
        data += kUtf8Bom;
    for (qsizetype i = 0; i < next->ini.lines.size(); ++i) {
        data += next->ini.lines[i];
        data += next->ini.endings[i];
    }
    if (!base::writeFileAtomically(m_path, data))
        return false;
    next->stamp = stampOf(m_path);
    m_snapshot = std::move(next);
    return bad == 0;
}

std::optional<int> parseInt(const QString &text) {
    qsizetype digitsFrom = 0;
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        digitsFrom = 1;
    if (text.size() == digitsFrom)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10); // only the range is left to check
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace app
