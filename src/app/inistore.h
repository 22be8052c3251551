#pragma once
// A small INI store with private-profile semantics: a missing key gives the caller's
// default, an empty value is a value, a write replaces the value where it stands or
// appends key, section and file, and every write reaches the disk at once (atomically,
// through a temporary file renamed over the old one). Lines end in LF; CR LF is read.

#include <QString>
#include <QStringView>
#include <optional>

namespace app {

class IniStore {
public:
    explicit IniStore(QString path);
    const QString &path() const { return m_path; }

    // nullopt when the file or the key is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;
    QString value(QStringView section, QStringView key, const QString &fallback) const;
    // false when the file could not be written; the file is then as it was.
    bool setValue(QStringView section, QStringView key, const QString &value);

private:
    QString m_path;
};

// A whole-value decimal integer ("12", "-1200"); nullopt for "", "abc", "1.5", " 3".
std::optional<int> parseInt(const QString &text);

} // namespace app
