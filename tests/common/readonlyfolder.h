#pragma once
// A folder the program cannot write to, also when the tests run as root: the mode bits
// bind other users, and root is held off by the immutable attribute instead. CTest runs the
// tests that need one as an ordinary user where it can (tests/CMakeLists.txt).

#include <QByteArray>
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
            m_chattr = QProcess::execute(QStringLiteral("chattr"), {"+i", m_path});
        m_immutable = m_chattr == 0;
    }
    ~ReadOnlyFolder() {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {"-i", m_path});
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    // False where neither way works (a file system without the attribute); skip then,
    // with whyNot() as the reason.
    bool holds() const { return !QFileInfo(m_path).isWritable(); }
    QByteArray whyNot() const {
        QByteArray why = "the user may write to a folder whatever its mode (root?), and ";
        if (m_chattr == -2)
            why += "chattr is not installed";
        else if (m_chattr == -1)
            why += "chattr crashed";
        else
            why += "chattr +i failed (exit " + QByteArray::number(m_chattr) +
                   "; a file system without the attribute, or no CAP_LINUX_IMMUTABLE)";
        return why + ": run the tests as an ordinary user";
    }

private:
    QString m_path;
    int m_chattr = 0; // chattr's exit code; -2 not started, -1 crashed
    bool m_immutable = false;
};

} // namespace testing
