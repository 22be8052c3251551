#pragma once
// The log-on start: the XDG autostart entry Vorkel.desktop, which starts the program
// hidden in the tray (with /t). Only its existence counts when the program reads it.

#include <QString>

namespace app {

class Autostart {
public:
    // entryPath defaults to $XDG_CONFIG_HOME/autostart/Vorkel.desktop (~/.config when unset).
    explicit Autostart(QString entryPath = defaultEntryPath());
    static QString defaultEntryPath();

    bool exists() const;
    // Writes the entry atomically, creating its folder; false when it could not be
    // written or the path holds a control character a desktop entry cannot carry.
    bool enable(const QString &programPath);
    bool disable(); // removes it; true when it is gone

    // The Exec value as written in the file: the program path quoted as one argument
    // (\ " ` $ escaped, % doubled), then " /t" (a path holding % is started through
    // /bin/sh -c instead), then escaped as a string value (every backslash doubled, line
    // breaks and tabs as \n \r \t).
    static QString execLine(const QString &programPath);

private:
    QString m_path;
};

} // namespace app
