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
//
// The file is read once and its keys indexed; it is read again only when it has changed
// on disk since (another program wrote it), so a store asked for many keys, or a huge
// file, costs one read and not one per key.

#include <QList>
#include <QString>
#include <QStringView>
#include <memory>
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

    struct Write {
        QString section, key, value;
    };
    // Several keys in one write of the file, in order, each as setValue would write it. A
    // key refused for its name or value is skipped and leaves the others to be written;
    // *refused (if given) counts those. False when any key was refused or the file could
    // not be written; the file is then as it was but for the keys that were not refused,
    // or wholly as it was when the write failed.
    bool setValues(const QList<Write> &writes, int *refused = nullptr);

private:
    struct Snapshot;
    // The file as last read or written; shared by copies of the store.
    const Snapshot *snapshot(bool *failed) const;

    QString m_path;
    mutable std::shared_ptr<Snapshot> m_snapshot;
};

// A whole-value decimal integer ("12", "-1200", "+5"); nullopt for "", "abc", "1.5",
// " 3", "0x10" and numbers outside the int range.
std::optional<int> parseInt(const QString &text);

} // namespace app
