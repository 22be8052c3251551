#pragma once
// Where vorkel.ini, tr_u.dat and rt_u.dat live, chosen once at start-up: beside the
// program when it can write there (a portable folder, a build folder), else in the
// user's configuration folder, so that an installed program never loses them at close.

#include <QString>

namespace app {

// $XDG_CONFIG_HOME, or ~/.config when it is unset or not absolute; no trailing separator.
QString configHome();

// The folder the installed program lives in (empty when the build does not know one).
QString installedProgramDir();

// programDir when the program can write there and it is not the installed program's
// folder, else configHome()/vorkel/ (created when missing). Both end in a separator.
QString settingsDirectory(const QString &programDir,
                          const QString &installedDir = installedProgramDir());

} // namespace app
