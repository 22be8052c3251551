#include "app/inistore.h"

#include "base/atomicfile.h"
#include "base/bom.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>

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
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return std::nullopt;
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

Location locate(const QList<QByteArray> &lines, QStringView section, QStringView key) {
    Location loc;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionName(lines[i]);
        if (name) {
            if (loc.sectionLine >= 0) {
                loc.sectionEnd = i;
                return loc;
            }
            if (sameName(*name, section))
                loc.sectionLine = i;
            continue;
        }
        if (loc.sectionLine < 0 || loc.keyLine >= 0)
            continue;
        const std::optional<KeyLine> kl = keyLine(lines[i]);
        if (kl && sameName(kl->key, key)) {
            loc.keyLine = i;
            loc.fileKey = kl->key;
            loc.rawValue = kl->rawValue;
        }
    }
    if (loc.sectionLine >= 0)
        loc.sectionEnd = lines.size();
    return loc;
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

} // namespace

IniStore::IniStore(QString path)
    : m_path(std::move(path)) {}

std::optional<QString> IniStore::value(QStringView section, QStringView key) const {
    IniLines ini;
    if (readLines(m_path, ini) != ReadResult::Ok)
        return std::nullopt;
    const Location loc = locate(ini.lines, section, key);
    if (loc.keyLine < 0)
        return std::nullopt;
    return valueText(loc.rawValue);
}

QString IniStore::value(QStringView section, QStringView key, const QString &fallback) const {
    return value(section, key).value_or(fallback);
}

bool IniStore::setValue(QStringView section, QStringView key, const QString &value) {
    const QString sectionTrimmed = section.trimmed().toString();
    const QString keyTrimmed = key.trimmed().toString();
    // A name or value that would end its line early, or be read back as another
    // section or key, would corrupt the file.
    if (sectionTrimmed.isEmpty() || keyTrimmed.isEmpty() || hasLineBreak(section) ||
        hasLineBreak(key) || hasLineBreak(value) || sectionTrimmed.contains(u']') ||
        keyTrimmed.contains(u'=') || keyTrimmed.startsWith(u';') || keyTrimmed.startsWith(u'['))
        return false;

    IniLines ini;
    if (readLines(m_path, ini) == ReadResult::Failed)
        return false; // never replace a file we could not read with a near-empty one
    const Location loc = locate(ini.lines, sectionTrimmed, keyTrimmed);
    if (loc.keyLine >= 0) {
        ini.lines[loc.keyLine] = (loc.fileKey + u'=' + value).toUtf8();
    } else if (loc.sectionLine >= 0) {
        // After the section's last non-blank line, so blank lines before the next
        // section stay where they are.
        qsizetype at = loc.sectionEnd;
        while (at - 1 > loc.sectionLine && ini.lines[at - 1].trimmed().isEmpty())
            --at;
        insertLine(ini, at, (keyTrimmed + u'=' + value).toUtf8());
    } else {
        insertLine(ini, ini.lines.size(), (u'[' + sectionTrimmed + u']').toUtf8());
        insertLine(ini, ini.lines.size(), (keyTrimmed + u'=' + value).toUtf8());
    }

    QByteArray data;
    if (ini.bom)
        data += kUtf8Bom;
    for (qsizetype i = 0; i < ini.lines.size(); ++i) {
        data += ini.lines[i];
        data += ini.endings[i];
    }
    return base::writeFileAtomically(m_path, data);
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
