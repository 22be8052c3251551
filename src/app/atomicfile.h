#pragma once
// Writing a whole file so that it is either replaced completely or left as it was.

#include <QByteArray>
#include <QString>

namespace app {

// Writes bytes to a temporary file beside path and renames it over path. False, with
// path untouched, when any of it fails, a short write (full disk, size limit) included.
bool writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace app
