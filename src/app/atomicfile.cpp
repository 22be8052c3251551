#include "app/atomicfile.h"

#include <QSaveFile>

namespace app {

bool writeFileAtomically(const QString &path, const QByteArray &bytes) {
    // Unbuffered: through the write buffer, Qt 6.4 reports a write that the disk cut short
    // as a success and QSaveFile then renames a truncated file over the old one. Written
    // directly, the short count shows and the old file stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace app
