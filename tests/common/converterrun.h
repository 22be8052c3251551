#pragma once
// The converter run as a user runs it, for the tests of tests/cli: the built program
// (VORKEL_CONVERT_BIN, defined for those tests) with arguments and standard input.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing {

struct ConverterResult {
    int exitCode = -1; // -2: ended by a signal
    QByteArray out;
    QByteArray err;
};

inline ConverterResult runConverter(const QStringList &arguments, const QByteArray &input = {}) {
    QProcess process;
    process.start(QStringLiteral(VORKEL_CONVERT_BIN), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// UTF-8 bytes of a text written in the test's source.
inline QByteArray u8(const char16_t *text) {
    return QString::fromUtf16(text).toUtf8();
}

} // namespace testing
