#include "app/autostart.h"

#include "app/settingsplace.h"
#include "base/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace app {

namespace {

// Characters that keep their meaning inside a double-quoted Exec argument and so take
// a backslash there.
bool escapedInQuotes(QChar c) {
    return c == u'"' || c == u'`' || c == u'$' || c == u'\\';
}

// A control character other than those a string value can carry as \n, \r and \t has
// no written form in a desktop entry.
bool unwritableControl(QChar c) {
    return (c < u' ' && c != u'\n' && c != u'\r' && c != u'\t') || c == QChar(0x7F);
}

} // namespace

Autostart::Autostart(QString entryPath)
    : m_path(std::move(entryPath)) {}

QString Autostart::defaultEntryPath() {
    return configHome() + QStringLiteral("/autostart/Vorkel.desktop");
}

bool Autostart::exists() const {
    const QFileInfo info(m_path);
    return info.exists() || info.isSymLink();
}

QString Autostart::execLine(const QString &programPath) {
    // First each argument is quoted for the command line (and a literal % doubled, since
    // % starts a field code); then the whole line is escaped as a string value, which
    // doubles every backslash again and writes line breaks and tabs as escapes.
    const auto quote = [](const QString &argument) {
        QString quoted;
        quoted.reserve(argument.size() + 8);
        quoted += u'"';
        for (const QChar c : argument) {
            if (escapedInQuotes(c))
                quoted += u'\\';
            quoted += c;
            if (c == u'%')
                quoted += u'%';
        }
        quoted += u'"';
        return quoted;
    };
    // GLib looks the program up before it turns %% into %, so it would not find one whose
    // path holds a %: such a program is started through the shell, which gets the path as
    // an argument ($0), never as code.
    const QString quoted =
        programPath.contains(u'%')
            ? QString(QStringLiteral("/bin/sh -c ") + quote(QStringLiteral("exec \"$0\" /t")) +
                      u' ' + quote(programPath))
            : QString(quote(programPath) + QStringLiteral(" /t"));

    QString value;
    value.reserve(quoted.size() + 8);
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        default:
            value += c;
        }
    }
    return value;
}

bool Autostart::enable(const QString &programPath) {
    if (programPath.isEmpty())
        return false;
    for (const QChar c : programPath) {
        if (unwritableControl(c))
            return false;
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;

    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Vorkel\n"
                                        "Exec=") +
                         execLine(programPath) +
                         QStringLiteral("\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n");
    return base::writeFileAtomically(m_path, text.toUtf8());
}

bool Autostart::disable() {
    if (!exists())
        return true;
    QFile::remove(m_path);
    return !exists();
}

} // namespace app
