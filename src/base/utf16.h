#pragma once
// UTF-16 bytes in either byte order, without a byte-order mark.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace base {

QByteArray encodeUtf16(QStringView text, bool bigEndian);
// An odd trailing byte cannot be half of a character: it becomes U+FFFD, not lost.
QString decodeUtf16(QByteArrayView bytes, bool bigEndian);

} // namespace base
