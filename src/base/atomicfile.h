#pragma once
// Writing a whole file so that it is either replaced completely or left as it was.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace base {

// Writes bytes to a temporary file beside path and renames it over path. False, with
// path untouched and the reason in *error, when any of it fails, a short write (full
// disk, size limit) included.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Writes all of bytes to the open descriptor fd, going on after a write the system cut
// short. False, with the system's reason in *error ("No space left on device", "File too
// large"), when it cannot.
bool writeAll(int fd, QByteArrayView bytes, QString *error = nullptr);

} // namespace base
