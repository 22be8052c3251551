#pragma once
// The four file types of the open and save dialogs. The type the user picks says at once
// which pane is meant and which format is used; the rules behind the table also decide
// any other (stored, out-of-range) filter index.

#include "documents/documentfile.h"

#include <QString>
#include <QStringList>

namespace documents {

// As the dialog shows them, in filter-index order (UTF-8).
inline constexpr const char *kFileTypes[] = {
    "Переводимый текст - TXT (*.txt)",
    "Переводимый текст - RTF (*.rtf)",
    "Переведенный текст - TXT (*.txt)",
    "Переведенный текст - RTF (*.rtf)",
};

// Filter indexes are 1-based: 3 and up mean the target pane, 1 and 3 mean TXT.
inline bool filterMeansTarget(int index) {
    return index >= 3;
}
inline Format filterFormat(int index) {
    return index == 1 || index == 3 ? Format::Txt : Format::Rtf;
}
QString filterExtension(int index); // ".txt" or ".rtf"

// The dialogs' name filters, in filter-index order.
QStringList fileTypeFilters();

// The name's extension (from the last dot of the name without its folder) replaced by
// extension, or extension appended when the name has no dot.
QString withExtension(const QString &path, const QString &extension);

} // namespace documents
