#pragma once
// Writing a whole file so that it is either replaced completely or left as it was.

#include <QByteArray>
#include <QString>

namespace base {

// Writes bytes to a temporary file beside path and renames it over path. False, with
// path untouched and the reason in *error, when any of it fails, a short write (full
// disk, size limit) included.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace base
