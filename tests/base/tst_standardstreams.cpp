// Standard streams closed by the caller are opened on /dev/null before anything else can
// take their descriptors.

#include "base/posixfile.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool isDevNull(int fd) {
    struct stat st, null;
    return ::fstat(fd, &st) == 0 && ::stat("/dev/null", &null) == 0 && S_ISCHR(st.st_mode) &&
           st.st_rdev == null.st_rdev;
}

} // namespace

class TestStandardStreams : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // In a child, each combination of closed streams: afterwards all three are open, the
    // closed ones on /dev/null, the others untouched, and the next file opened is not
    // one of them.
    void closedStreamsGetDevNull_data() {
        QTest::addColumn<int>("closedMask");
        for (int mask = 0; mask < 8; ++mask)
            QTest::newRow(qPrintable(QStringLiteral("closed %1").arg(mask))) << mask;
    }
    void closedStreamsGetDevNull() {
        QFETCH(int, closedMask);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            int pipeFd[2];
            if (::pipe(pipeFd) != 0)
                ::_exit(10);
            // Stand-ins for the streams left open: a pipe end is not /dev/null.
            for (int fd = 0; fd <= 2; ++fd) {
                if (closedMask & (1 << fd))
                    ::close(fd);
                else if (::dup2(pipeFd[fd == 0 ? 0 : 1], fd) != fd)
                    ::_exit(11);
            }
            ::close(pipeFd[0]);
            ::close(pipeFd[1]);
            base::fillClosedStandardDescriptors();
            for (int fd = 0; fd <= 2; ++fd) {
                if (isDevNull(fd) != bool(closedMask & (1 << fd)))
                    ::_exit(20 + fd);
            }
            const int next = ::open("/dev/null", O_RDONLY);
            ::_exit(next > 2 ? 0 : 30);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

QTEST_GUILESS_MAIN(TestStandardStreams)
#include "tst_standardstreams.moc"
