#pragma once
// A folder the program cannot write to, also when the tests run as root: the mode bits
// bind other users, and root is held off by the immutable attribute instead.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace testing {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path)
        : m_path(std::move(path)) {
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (QFileInfo(m_path).isWritable())
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {"+i", m_path}) == 0;
    }
    ~ReadOnlyFolder() {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {"-i", m_path});
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    // False where neither way works (a file system without the attribute); skip then.
    bool holds() const { return !QFileInfo(m_path).isWritable(); }

private:
    QString m_path;
    bool m_immutable = false;
};

} // namespace testing
