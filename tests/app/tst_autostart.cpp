// The log-on start entry: where it lives, enabling and disabling it, and an Exec line
// that starts the right program whatever characters its path holds.

#include "app/autostart.h"
#include "common/testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using app::Autostart;

namespace {

using testing::readBytes;
using testing::writeBytes;

// The string-value escapes of a desktop entry: \s \n \t \r \\ and nothing else.
std::optional<QString> unescapeValue(const QString &v) {
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] != u'\\') {
            out += v[i];
            continue;
        }
        if (++i == v.size())
            return std::nullopt;
        switch (v[i].unicode()) {
        case u's':
            out += u' ';
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'\\':
            out += u'\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Splits an unescaped Exec command into arguments by the quoting rules of the Desktop
// Entry Specification; nullopt for anything those rules do not allow (a reserved
// character outside quotes, a stray backslash or field code inside them, no closing quote).
std::optional<QStringList> splitExec(const QString &cmd) {
    const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const QString escapable = QStringLiteral("\"`$\\");
    QStringList args;
    qsizetype i = 0;
    const qsizetype n = cmd.size();
    while (i < n) {
        if (cmd[i] == u' ') {
            ++i;
            continue;
        }
        QString arg;
        if (cmd[i] == u'"') {
            bool closed = false;
            for (++i; i < n;) {
                const QChar c = cmd[i];
                if (c == u'"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (c == u'\\') {
                    if (i + 1 == n || !escapable.contains(cmd[i + 1]))
                        return std::nullopt;
                    arg += cmd[i + 1];
                    i += 2;
                } else if (c == u'%') {
                    if (i + 1 == n || cmd[i + 1] != u'%')
                        return std::nullopt;
                    arg += u'%';
                    i += 2;
                } else {
                    arg += c;
                    ++i;
                }
            }
            if (!closed || (i < n && cmd[i] != u' '))
                return std::nullopt;
        } else {
            for (; i < n && cmd[i] != u' '; ++i) {
                if (reserved.contains(cmd[i]) || cmd[i] == u'%')
                    return std::nullopt;
                arg += cmd[i];
            }
        }
        args << arg;
    }
    return args;
}

// The single Exec line of an entry file; empty when there is none or more than one.
QString execValueOf(const QByteArray &entry) {
    QString found;
    int count = 0;
    for (const QByteArray &line : entry.split('\n')) {
        if (line.startsWith("Exec=")) {
            found = QString::fromUtf8(line.mid(5));
            ++count;
        }
    }
    return count == 1 ? found : QString();
}

// Folder names that break naive quoting.
struct NastyName {
    const char *tag;
    const char *name;
};
const NastyName kNastyNames[] = {
    {"blanks", "My  Apps"},
    {"double quote", "a\"b"},
    {"backslash", "a\\b"},
    {"trailing backslash", "a\\"},
    {"backslash before quote", "a\\\"b"},
    {"dollar", "$HOME"},
    {"backtick", "`id`"},
    {"percent", "100%"},
    {"field code lookalike", "%f %U"},
    {"non-ASCII", "Юзер Ёлка"},
    {"shell characters", "a'b&c;d|e<f>g*h?i#j(k)l~m"},
    {"line feed", "a\nb"},
    {"carriage return", "a\rb"},
    {"tab", "a\tb"},
    {"escape lookalikes", "\\n\\s\\\\"},
};

} // namespace

class TestAutostart : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_entry;

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        const QString config = m_dir.filePath(QStringLiteral("config"));
        QDir(config).removeRecursively();
        QVERIFY(qputenv("XDG_CONFIG_HOME", QFile::encodeName(config)));
        m_entry = config + QStringLiteral("/autostart/Vorkel.desktop");
    }

    void defaultPathFollowsXdgConfigHome() {
        QCOMPARE(Autostart::defaultEntryPath(), m_entry);
        const QString home = QDir::homePath() + QStringLiteral("/.config/autostart/Vorkel.desktop");
        QVERIFY(qputenv("XDG_CONFIG_HOME", "relative/dir")); // invalid: ignored
        QCOMPARE(Autostart::defaultEntryPath(), home);
        QVERIFY(qunsetenv("XDG_CONFIG_HOME"));
        QCOMPARE(Autostart::defaultEntryPath(), home);
    }

    void enableThenDisable() {
        Autostart autostart;
        QVERIFY(!autostart.exists());
        QVERIFY(autostart.enable(QStringLiteral("/opt/vorkel/vorkel")));
        QVERIFY(autostart.exists());
        QCOMPARE(readBytes(m_entry), QByteArray("[Desktop Entry]\n"
                                                "Type=Application\n"
                                                "Name=Vorkel\n"
                                                "Exec=\"/opt/vorkel/vorkel\" /t\n"
                                                "Terminal=false\n"
                                                "X-GNOME-Autostart-enabled=true\n"));
        QVERIFY(autostart.disable());
        QVERIFY(!autostart.exists());
        QVERIFY(autostart.disable()); // already gone
    }

    void anyEntryCountsAndIsReplacedWhole() {
        QVERIFY(QDir().mkpath(QFileInfo(m_entry).path()));
        writeBytes(m_entry, QByteArray());
        Autostart autostart;
        QVERIFY(autostart.exists());
        writeBytes(m_entry, "[Desktop Entry]\nExec=/old/place/vorkel /t\nComment=old\n");
        QVERIFY(autostart.enable(QStringLiteral("/new/vorkel")));
        const QByteArray entry = readBytes(m_entry);
        QCOMPARE(execValueOf(entry), QStringLiteral("\"/new/vorkel\" /t"));
        QVERIFY(!entry.contains("old"));
    }

    void failuresAreReported() {
        Autostart autostart;
        QVERIFY(!autostart.enable(QString()));
        QVERIFY(!autostart.enable(QStringLiteral("/opt/a\x01"
                                                 "b/vorkel")));
        QVERIFY(!autostart.exists());

        // Root ignores permission bits: a file where the folder should be stops the write,
        // a folder where the entry should be stops both the write and the removal.
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("config"))));
        writeBytes(QFileInfo(m_entry).path(), "not a folder");
        QVERIFY(!autostart.enable(QStringLiteral("/opt/vorkel")));
        QFile::remove(QFileInfo(m_entry).path());
        QVERIFY(QDir().mkpath(m_entry + QStringLiteral("/inside")));
        QVERIFY(!autostart.enable(QStringLiteral("/opt/vorkel")));
        QVERIFY(!autostart.disable());
        QVERIFY(QFileInfo(m_entry + QStringLiteral("/inside")).isDir());
    }

    // In the expected lines a backslash of the path is doubled for the command line and
    // doubled again for the string value (and each of those again for C++).
    void execLine_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/vorkel"
                               << "\"/usr/bin/vorkel\" /t";
        QTest::newRow("blanks") << "/opt/My Apps/vorkel"
                                << "\"/opt/My Apps/vorkel\" /t";
        QTest::newRow("double quote") << "/opt/a\"b/v"
                                      << "\"/opt/a\\\\\"b/v\" /t";
        QTest::newRow("backslash") << "/opt/a\\b/v"
                                   << "\"/opt/a\\\\\\\\b/v\" /t";
        QTest::newRow("dollar and backtick") << "/opt/$x`y`/v"
                                             << "\"/opt/\\\\$x\\\\`y\\\\`/v\" /t";
        // Started through the shell, as GLib would not find the program (see execLine).
        QTest::newRow("percent") << "/opt/100%/v"
                                 << "/bin/sh -c \"exec \\\\\"\\\\$0\\\\\" /t\" \"/opt/100%%/v\"";
        QTest::newRow("line feed") << "/opt/a\nb/v"
                                   << "\"/opt/a\\nb/v\" /t";
        QTest::newRow("non-ASCII") << "/home/Юзер/v"
                                   << "\"/home/Юзер/v\" /t";
    }
    void execLine() {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(Autostart::execLine(path), exec);
    }

    void execRoundTrip_data() {
        QTest::addColumn<QString>("path");
        for (const NastyName &n : kNastyNames)
            QTest::newRow(n.tag) << QStringLiteral("/opt/%1/vorkel").arg(QString::fromUtf8(n.name));
    }
    void execRoundTrip() {
        QFETCH(QString, path);
        Autostart autostart;
        QVERIFY(autostart.enable(path));
        const QByteArray entry = readBytes(m_entry);
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(!entry.contains('\r'));
        QCOMPARE(entry.count('\n'), 6); // no line of the path leaked out as a line of the file
        const std::optional<QString> command = unescapeValue(execValueOf(entry));
        QVERIFY(command);
        const QStringList expected =
            path.contains(u'%') ? QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                              QStringLiteral("exec \"$0\" /t"), path}
                                : QStringList{path, QStringLiteral("/t")};
        QCOMPARE(splitExec(*command), std::optional<QStringList>(expected));
    }

    // The desktop's own launcher reads the entry and starts a program at a nasty path,
    // which reports the arguments it got.
    void launchedByTheDesktop_data() {
        QTest::addColumn<QString>("name");
        for (const NastyName &n : kNastyNames)
            QTest::newRow(n.tag) << QString::fromUtf8(n.name);
    }
    void launchedByTheDesktop() {
        QFETCH(QString, name);
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        if (gio.isEmpty())
            QSKIP("gio is not installed");
        const QString folder = m_dir.filePath(QStringLiteral("programs/") + name);
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + QStringLiteral("/vorkel");
        const QString marker = m_dir.filePath(QStringLiteral("ran"));
        QFile::remove(marker);
        writeBytes(program, "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$1\" > '" +
                                QFile::encodeName(marker) + "'\n");
        QVERIFY(
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QVERIFY(Autostart().enable(program));
        QProcess launch;
        launch.start(gio, {QStringLiteral("launch"), m_entry});
        QVERIFY(launch.waitForFinished(10000));
        QCOMPARE(launch.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker) && QFileInfo(marker).size() > 0, 10000);
        QCOMPARE(QString::fromUtf8(readBytes(marker)), program + QStringLiteral("|/t"));
    }
};

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
