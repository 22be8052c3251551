#include "tools/volume.h"

namespace tools {

Volume countVolume(QStringView text) {
    Volume v;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator) {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            v.total += 2;
        } else {
            ++v.total;
            if (c >= 32)
                ++v.printable;
        }
    }
    return v;
}

QString printableWord(qint64 n) {
    const qint64 hundreds = n % 100;
    if (hundreds >= 11 && hundreds <= 14)
        return QStringLiteral("печатных символов");
    switch (n % 10) {
    case 1:
        return QStringLiteral("печатный символ");
    case 2:
    case 3:
    case 4:
        return QStringLiteral("печатных символа");
    default:
        return QStringLiteral("печатных символов");
    }
}

QString volumeMessage(const Volume &source, const Volume &target) {
    auto phrase = [](qint64 n) -> QString {
        return QString::number(n) + u' ' + printableWord(n) + u'.';
    };
    return QStringLiteral("Объем переводимого текста: ") + phrase(source.printable) + u'\r' +
           QStringLiteral("Всего символов: ") + QString::number(source.total) + u'.' + u'\r' +
           u'\r' + QStringLiteral("Объем переведенного текста: ") + phrase(target.printable) +
           u'\r' + QStringLiteral("Всего символов: ") + QString::number(target.total) + u'.';
}

QString volumeStatusText(qint64 sourceTotal, qint64 targetTotal) {
    return QStringLiteral(" Переводимый текст - ") + QString::number(sourceTotal) +
           QStringLiteral(" симв. Переведенный текст") + QStringLiteral(" - ") +
           QString::number(targetTotal) + QStringLiteral(" симв.");
}

} // namespace tools
