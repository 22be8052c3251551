#pragma once
// Where the converter's result goes, written a piece at a time.

#include "cli/failure.h"

#include <QByteArrayView>
#include <QSaveFile>
#include <memory>

namespace cli {

// Standard output when path is empty, else a temporary file beside path that replaces it
// only once the whole result is written, so that a failed run never leaves a half-written
// file.
class Output {
public:
    explicit Output(const QString &path);
    ~Output();
    bool open(Failure *failure);
    // False once anything failed; finish() then tells why.
    bool write(QByteArrayView bytes);
    bool finish(Failure *failure);

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    bool m_ok = true;
};

} // namespace cli
