// Writing a whole file atomically: a write the system cuts short fails with its cause named
// and leaves the old file as it was.

#include "base/atomicfile.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

class TstAtomicFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replacesWhole();
    void sizeLimitNamesItsCause();
};

void TstAtomicFile::replacesWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.txt"_s);
    QVERIFY(base::writeFileAtomically(path, "old"));
    QVERIFY(base::writeFileAtomically(path, "new"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("new"));
}

// Under a file size limit (ulimit -f) the write stops part way: the error says why.
void TstAtomicFile::sizeLimitNamesItsCause() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.txt"_s);
    QVERIFY(base::writeFileAtomically(path, "old"));

    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool written = base::writeFileAtomically(path, QByteArray(100000, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!written);
    QCOMPARE(error, u"File too large"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

QTEST_MAIN(TstAtomicFile)
#include "tst_atomicfile.moc"
