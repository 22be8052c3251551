#pragma once
// The headless part of printing a pane: how a print job is titled and where the jobs of
// one print go when the user prints to a file.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace documents {

// "Vorkel - " followed by the short date, a blank and the long time as `locale` writes them.
QString printJobTitle(const QDateTime &when, const QLocale &locale = QLocale());

// The file of the n-th job (1-based) of a print to `fileName`: the first job gets the name
// itself, a later one the name with " (n)" before its extension ("a.pdf" -> "a (2).pdf"), so
// no job of one print overwrites another.
QString numberedOutputName(const QString &fileName, int number);

} // namespace documents
