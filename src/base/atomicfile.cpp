#include "base/atomicfile.h"

#include <QSaveFile>

namespace base {

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error) {
    // Unbuffered: through the write buffer, Qt 6.4 reports a write that the disk cut short
    // as a success and QSaveFile then renames a truncated file over the old one. Written
    // directly, the short count shows and the old file stays.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
    }
    return written;
}

} // namespace base
