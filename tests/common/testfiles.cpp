/*
 * Reads and writes whole files, converts and checks UTF-16 text, and lowers the process's file
 * size limit for the lifetime of an object.
 */
#include "common/testfiles.h"

#include <QFile>
#include <QTest>

#include <csignal>

namespace testing {

QByteArray readBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // The macro returns from this function only, so the calling test runs on after a failure here.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray utf16Bytes(const QString &text, bool bigEndian) {
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        // U+042F gives hi 04 and lo 2F, stored as 2F 04 in little-endian order.
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

bool isValidUtf16(const QString &text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return false;
            // Steps over the low half of the pair, which would otherwise count as a lone
            // surrogate.
            ++i;
        } else if (text[i].isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    if (getrlimit(RLIMIT_FSIZE, &m_old) != 0)
        return;
    m_saved = true;
    // With the default action the signal would end the process; ignored, the write fails with an
    // error instead.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    // Only the soft limit changes, so the destructor can raise it again without privileges.
    limit.rlim_cur = bytes;
    m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    if (!m_saved)
        return; // nothing was changed
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

} // namespace testing
