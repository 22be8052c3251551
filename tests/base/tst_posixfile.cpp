// Files through the system's own calls: an input read in pieces that notices a file losing
// its end and ignores one growing, and an output file that replaces only once whole, keeps
// permissions and links, writes FIFOs and open descriptors directly, and follows no link
// another user planted in a shared sticky folder.

#include "base/posixfile.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

std::string local(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

QByteArray contents(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TstPosixFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsInPieces();
    void shortenedWhileRead_data();
    void shortenedWhileRead();
    void growthIgnored();
    void folderIsAnError();
    void replacesOnlyWhenCommitted();
    void keepsPermissions();
    void replacesLinkTarget();
    void writesFifoDirectly();
    void writesOwnDescriptorDirectly();
    void refusesForeignLinkInStickyFolder();
};

void TstPosixFile::readsInPieces() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"in"_s);
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += char('a' + i % 26);
    put(path, bytes);
    base::InputFile in;
    QCOMPARE(in.open(local(path)), 0);
    QCOMPARE(in.size(), std::size_t(bytes.size()));
    QByteArray read;
    for (std::size_t at = 0; at < in.size(); at += 7777) {
        const std::string_view piece = in.read(at, 7777);
        read.append(piece.data(), qsizetype(piece.size()));
    }
    QCOMPARE(read, bytes);
    // Read again from the start: a regular file is not used up.
    QCOMPARE(in.read(0, 3), std::string_view("abc"));
}

// Another program shortens the file after it was opened, anywhere up to inside its last
// page: the read that reaches the lost end says so instead of handing on zeros.
void TstPosixFile::shortenedWhileRead_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cutTo");
    QTest::newRow("to a few pages") << 1000000 << 5000;
    QTest::newRow("inside the last page") << 10000 << 9990;
    QTest::newRow("to nothing") << 10000 << 0;
}

void TstPosixFile::shortenedWhileRead() {
    QFETCH(int, size);
    QFETCH(int, cutTo);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"in"_s);
    put(path, QByteArray(size, 'x'));
    base::InputFile in;
    QCOMPARE(in.open(local(path)), 0);
    QCOMPARE(::truncate(local(path).c_str(), cutTo), 0);
    const std::string_view all = in.read(0, in.size());
    QVERIFY(all.empty());
    QVERIFY(in.shortened());
}

// What is appended while the file is read is not read: the input is the file as it was.
void TstPosixFile::growthIgnored() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"in"_s);
    put(path, "abc");
    base::InputFile in;
    QCOMPARE(in.open(local(path)), 0);
    put(path, "abcdef");
    QCOMPARE(in.size(), std::size_t(3));
    QCOMPARE(in.read(0, 100), std::string_view("abc"));
    QVERIFY(!in.shortened());
}

void TstPosixFile::folderIsAnError() {
    QTemporaryDir dir;
    base::InputFile in;
    QCOMPARE(in.open(local(dir.path())), EISDIR);
    base::OutputFile out;
    QCOMPARE(out.open(local(dir.path())), EISDIR);
}

void TstPosixFile::replacesOnlyWhenCommitted() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"out"_s);
    put(path, "old");
    {
        base::OutputFile out;
        QCOMPARE(out.open(local(path)), 0);
        QCOMPARE(out.write("new result", 10), 0);
        QCOMPARE(contents(path), QByteArray("old"));
    } // given up: the old file stays, the temporary one goes
    QCOMPARE(contents(path), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    base::OutputFile out;
    QCOMPARE(out.open(local(path)), 0);
    QCOMPARE(out.write("new", 3), 0);
    QCOMPARE(out.commit(), 0);
    QCOMPARE(contents(path), QByteArray("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TstPosixFile::keepsPermissions() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"out"_s);
    put(path, "old");
    QCOMPARE(::chmod(local(path).c_str(), 0640), 0);
    base::OutputFile out;
    QCOMPARE(out.open(local(path)), 0);
    QCOMPARE(out.commit(), 0);
    struct stat st;
    QCOMPARE(::stat(local(path).c_str(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));

    // A new file gets what the umask allows, not the temporary file's 0600.
    const mode_t mask = ::umask(022);
    base::OutputFile fresh;
    const QString newPath = dir.filePath(u"new"_s);
    QCOMPARE(fresh.open(local(newPath)), 0);
    QCOMPARE(fresh.commit(), 0);
    ::umask(mask);
    QCOMPARE(::stat(local(newPath).c_str(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0644));
}

// A link keeps pointing where it did; its target gets the result.
void TstPosixFile::replacesLinkTarget() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"real"_s));
    const QString target = dir.filePath(u"real/target"_s);
    put(target, "old");
    const QString link = dir.filePath(u"link"_s);
    QCOMPARE(::symlink("real/target", local(link).c_str()), 0);
    base::OutputFile out;
    QCOMPARE(out.open(local(link)), 0);
    QCOMPARE(out.write("new", 3), 0);
    QCOMPARE(out.commit(), 0);
    QCOMPARE(QFile::symLinkTarget(link), target);
    QCOMPARE(contents(target), QByteArray("new"));
}

void TstPosixFile::writesFifoDirectly() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"fifo"_s);
    QCOMPARE(::mkfifo(local(fifo).c_str(), 0600), 0);
    const int reader = ::open(local(fifo).c_str(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    base::OutputFile out;
    QCOMPARE(out.open(local(fifo)), 0);
    QCOMPARE(out.write("abc", 3), 0);
    QCOMPARE(out.commit(), 0);
    char buffer[8] = {};
    QCOMPARE(::read(reader, buffer, sizeof buffer), ssize_t(3));
    ::close(reader);
    struct stat st;
    QCOMPARE(::stat(local(fifo).c_str(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

// /dev/fd/N names a descriptor this process holds: written through it, so a file opened
// for appending keeps what it had.
void TstPosixFile::writesOwnDescriptorDirectly() {
    QTemporaryDir dir;
    const QString log = dir.filePath(u"log"_s);
    put(log, "OLD\n");
    const int fd = ::open(local(log).c_str(), O_WRONLY | O_APPEND);
    QVERIFY(fd >= 0);
    base::OutputFile out;
    QCOMPARE(out.open("/dev/fd/" + std::to_string(fd)), 0);
    QCOMPARE(out.write("new\n", 4), 0);
    QCOMPARE(out.commit(), 0);
    ::close(fd);
    QCOMPARE(contents(log), QByteArray("OLD\nnew\n"));
}

// In a folder anyone may write to but only owners delete from, a link owned by neither the
// caller nor the folder's owner is not followed, as the system refuses it for open.
void TstPosixFile::refusesForeignLinkInStickyFolder() {
    if (::geteuid() != 0)
        QSKIP("needs root to give a link to another user");
    QTemporaryDir dir;
    const QString shared = dir.filePath(u"shared"_s);
    QCOMPARE(::mkdir(local(shared).c_str(), 0777), 0);
    QCOMPARE(::chmod(local(shared).c_str(), 01777), 0);
    const QString victim = dir.filePath(u"victim"_s);
    put(victim, "precious");
    const QString link = shared + u"/out"_s;
    QCOMPARE(::symlink(local(victim).c_str(), local(link).c_str()), 0);
    QCOMPARE(::lchown(local(link).c_str(), 65534, 65534), 0);
    base::OutputFile out;
    QCOMPARE(out.open(local(link)), EACCES);
    QCOMPARE(contents(victim), QByteArray("precious"));
    // The caller's own link there is followed.
    QCOMPARE(::lchown(local(link).c_str(), 0, 0), 0);
    base::OutputFile own;
    QCOMPARE(own.open(local(link)), 0);
    QCOMPARE(own.write("new", 3), 0);
    QCOMPARE(own.commit(), 0);
    QCOMPARE(contents(victim), QByteArray("new"));
}

QTEST_MAIN(TstPosixFile)
#include "tst_posixfile.moc"
