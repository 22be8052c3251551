#include "documents/printjob.h"

namespace documents {

QString printJobTitle(const QDateTime &when, const QLocale &locale) {
    // The time is written from the date-time, so a zone in the long format is the moment's own.
    return QStringLiteral("Vorkel - ") + locale.toString(when.date(), QLocale::ShortFormat) +
           QLatin1Char(' ') + locale.toString(when, locale.timeFormat(QLocale::LongFormat));
}

QString numberedOutputName(const QString &fileName, int number) {
    if (number <= 1 || fileName.isEmpty())
        return fileName;
    // The extension is the part after the last dot of the name itself, not of a folder.
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1) // no dot in the name, or a name that only begins with one
        dot = fileName.size();
    return fileName.left(dot) + QStringLiteral(" (%1)").arg(number) + fileName.mid(dot);
}

} // namespace documents
