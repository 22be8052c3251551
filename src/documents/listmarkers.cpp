#include "documents/listmarkers.h"

namespace documents {
namespace {

QString romanNumber(int n, bool upper) {
    static const struct {
        int value;
        const char *text;
    } kRoman[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                  {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                  {5, "v"},    {4, "iv"},   {1, "i"}};
    QString out;
    for (const auto &r : kRoman) {
        while (n >= r.value) {
            out += QLatin1String(r.text);
            n -= r.value;
        }
    }
    return upper ? out.toUpper() : out;
}

QString alphaNumber(int n, bool upper) {
    QString out;
    while (n > 0) {
        --n;
        out.prepend(QChar(char16_t((upper ? 'A' : 'a') + n % 26)));
        n /= 26;
    }
    return out;
}

} // namespace

QString listItemNumber(QTextListFormat::Style style, int number) {
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return alphaNumber(number, false);
    case QTextListFormat::ListUpperAlpha:
        return alphaNumber(number, true);
    case QTextListFormat::ListLowerRoman:
        return romanNumber(number, false);
    case QTextListFormat::ListUpperRoman:
        return romanNumber(number, true);
    default:
        return QString::number(number);
    }
}

QString listNumberSuffix(const QTextListFormat &format) {
    return format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                             : QStringLiteral(".");
}

bool isBulletStyle(QTextListFormat::Style style) {
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

QString listItemMarker(const QTextListFormat &format, int number) {
    if (isBulletStyle(format.style()))
        return QStringLiteral("\u2022");
    return format.numberPrefix() + listItemNumber(format.style(), number) +
           listNumberSuffix(format);
}

} // namespace documents
