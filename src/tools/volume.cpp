#include "tools/volume.h"

namespace tools {

Volume countVolume(QStringView text) {
    return volumeOf(std::u16string_view(text.utf16(), std::size_t(text.size())));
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
