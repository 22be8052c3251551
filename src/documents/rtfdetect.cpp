#include "documents/rtfdetect.h"

#include "base/bom.h"

namespace documents {

qsizetype rtfStart(QByteArrayView bytes) {
    qsizetype i = 0;
    if (bytes.startsWith(base::kUtf8Bom))
        i = base::kUtf8Bom.size();
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf") ? i : -1;
}

bool looksLikeRtf(QByteArrayView bytes) {
    return rtfStart(bytes) >= 0;
}

} // namespace documents
