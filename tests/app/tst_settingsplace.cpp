// Where the settings and user table files live: beside the program when it can write
// there, else in the user's configuration folder, also for an installed program that
// could write beside itself.

#include "app/settingsplace.h"
#include "common/readonlyfolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Calls app::settingsDirectory with a program folder and an installed folder and compares the path
// it returns, trailing slash included. The three temporary folders are shared by the tests. Before
// each test and data row, init() points the environment at two of them and empties the
// configuration one, so that a folder found there later was made by that test.
class TestSettingsPlace : public QObject {
    Q_OBJECT

    QTemporaryDir m_program;
    QTemporaryDir m_config;
    QTemporaryDir m_home;

private Q_SLOTS:
    void init() {
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        qputenv("HOME", m_home.path().toLocal8Bit());
        // Without this, a vorkel folder left by an earlier test would fail the absence check and
        // satisfy the isDir() checks by itself.
        QDir(m_config.path()).removeRecursively();
        QDir().mkpath(m_config.path());
    }

    void writableProgramFolderIsUsed() {
        const QString dir = m_program.path();
        QCOMPARE(app::settingsDirectory(dir, QString()), dir + u'/');
        // A slash already present is not doubled, and an installed folder elsewhere changes
        // nothing.
        QCOMPARE(app::settingsDirectory(dir + u'/', QStringLiteral("/usr/lib/vorkel")), dir + u'/');
        QVERIFY(!QFileInfo::exists(m_config.path() + QStringLiteral("/vorkel")));
    }

    void unwritableProgramFolder() {
        testing::ReadOnlyFolder readOnly(m_program.path());
        if (!readOnly.holds())
            QSKIP(readOnly.whyNot().constData());
        const QString expected = m_config.path() + QStringLiteral("/vorkel/");
        QCOMPARE(app::settingsDirectory(m_program.path() + u'/', QString()), expected);
        QVERIFY(QFileInfo(expected).isDir()); // created for the writes at close
    }

    // Run by root, an installed program could write beside itself; it must not.
    void installedProgramFolder() {
        const QString expected = m_config.path() + QStringLiteral("/vorkel/");
        // The two spellings differ by the final slash and must still count as the same folder; the
        // folder is writable, so only that match sends the settings away.
        QCOMPARE(app::settingsDirectory(m_program.path() + u'/', m_program.path()), expected);
        QVERIFY(QFileInfo(expected).isDir());
    }

    void missingProgramFolder() {
        QCOMPARE(app::settingsDirectory(m_program.path() + QStringLiteral("/gone/"), QString()),
                 m_config.path() + QStringLiteral("/vorkel/"));
    }

    void configHome_data() {
        QTest::addColumn<QByteArray>("xdg");
        QTest::addColumn<bool>("underHome");
        QTest::newRow("set") << QByteArray("SET") << false;
        // A null QByteArray stands for an unset variable, while "SET" keeps the value init() gave
        // it.
        QTest::newRow("unset") << QByteArray() << true;
        QTest::newRow("relative is ignored") << QByteArray("rel/config") << true;
    }
    void configHome() {
        QFETCH(QByteArray, xdg);
        QFETCH(bool, underHome);
        if (xdg.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else if (xdg != "SET")
            qputenv("XDG_CONFIG_HOME", xdg);
        const QString expected =
            underHome ? m_home.path() + QStringLiteral("/.config") : m_config.path();
        QCOMPARE(app::configHome(), expected);
        QCOMPARE(app::settingsDirectory(m_program.path(), m_program.path()),
                 expected + QStringLiteral("/vorkel/"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsPlace)
#include "tst_settingsplace.moc"
