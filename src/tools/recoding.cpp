#include "tools/recoding.h"

namespace tools {

std::optional<Recoding> recodingFromIndex(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= kRecodingCount)
        return std::nullopt;
    return kRecodings[itemIndex].id;
}

std::optional<Recoding> recodingFromName(QStringView name) {
    for (const RecodingInfo &info : kRecodings) {
        if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return info.id;
    }
    return std::nullopt;
}

QByteArray recodeBytes(Recoding recoding, QByteArrayView bytes) {
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = char(recodeByte(recoding, static_cast<unsigned char>(bytes[i])));
    return out;
}

void recodeText(QString &text, Recoding recoding) {
    for (QChar &c : text)
        c = QChar(recodeChar(recoding, c.unicode()));
}

} // namespace tools
