/*
 * Wraps a temporary directory that is removed together with the object, and builds each path by
 * appending a name to path(), which ends in a slash.
 */
#pragma once
// A program folder of its own for each test: settings and table files live there.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace testing {

class ProgramDir {
public:
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString file(const QString &name) const { return path() + name; }
    QString filePath(const QString &name) const { return file(name); }
    QString iniPath() const { return file(QStringLiteral("vorkel.ini")); }

    // An existing file is replaced whole, because WriteOnly on its own truncates.
    void write(const QString &name, const QByteArray &bytes) const {
        QFile out(file(name));
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }
    void writeIni(const QByteArray &text) const { write(QStringLiteral("vorkel.ini"), text); }
    // A file that cannot be opened and an empty file both give an empty array.
    QByteArray read(const QString &name) const {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    QByteArray readIni() const { return read(QStringLiteral("vorkel.ini")); }

private:
    QTemporaryDir m_dir;
};

} // namespace testing
