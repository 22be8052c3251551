#pragma once
// A small INI store with private-profile semantics: a missing key gives the caller's
// default, an empty value is a value, a write replaces the value where it stands or
// appends key, section and file, and every write reaches the disk at once (atomically,
// through a temporary file renamed over the old one). Every line keeps the ending it has
// (LF or CR LF); new lines end in CR LF in a file that has such lines, else in LF.
//
// Section and key names match without regard to case; a value is read with the blanks
// around it trimmed and one pair of matching quotes (" or ') around it removed. Lines the
// store does not own (comments, unknown sections and keys, undecodable bytes) are kept
// byte for byte when a key is written; the file is UTF-8.

#include <QString>
#include <QStringView>
#include <optional>

namespace app {

class IniStore {
public:
    explicit IniStore(QString path);
    const QString &path() const { return m_path; }

    // nullopt when the file or the key is missing (or the file cannot be read).
    std::optional<QString> value(QStringView section, QStringView key) const;
    QString value(QStringView section, QStringView key, const QString &fallback) const;
    // false when the file could not be written; the file is then as it was. Also false,
    // without touching the file, for a name or value that would break the file's lines
    // (a line break, or '=' / ']' in a name) and for an existing file that cannot be read.
    bool setValue(QStringView section, QStringView key, const QString &value);

private:
    QString m_path;
};

// A whole-value decimal integer ("12", "-1200", "+5"); nullopt for "", "abc", "1.5",
// " 3", "0x10" and numbers outside the int range.
std::optional<int> parseInt(const QString &text);

} // namespace app
