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
    bool enable(const QString &programPath); // writes the entry atomically
    bool disable();                          // removes it; true when it is gone

    // The Exec value: the program path quoted by the Desktop Entry rules, then " /t".
    static QString execLine(const QString &programPath);

private:
    QString m_path;
};

} // namespace app
