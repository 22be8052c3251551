/*
 * Runs QFileDialog for the open and save commands, which differ only in title, object name and
 * accept mode, and carries the file name and type in and out through FileChoice.
 */
#include "ui/filechooser.h"

#include "documents/filetypes.h"

#include <QFileDialog>

namespace ui {

namespace {

bool choose(FileChoice &choice, QWidget *parent, bool save) {
    QFileDialog dialog(parent, save ? QStringLiteral("Сохранить как") : QStringLiteral("Открыть"));
    dialog.setObjectName(save ? QStringLiteral("SaveDialog1") : QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = documents::fileTypeFilters();
    dialog.setNameFilters(filters);
    // An index outside the four shows the first type, as a stored stray value would.
    dialog.selectNameFilter(filters.value(choice.filterIndex - 1, filters.first()));
    if (!choice.fileName.isEmpty())
        dialog.selectFile(choice.fileName);
    // Leaves choice untouched on a cancel, so the caller keeps its last file and type.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    choice.fileName = dialog.selectedFiles().first();
    // Back from the 0-based list to the stored 1-based index: the second filter gives 2. A filter
    // not in the list gives -1 + 1 = 0, which the next lines raise to 1.
    choice.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (choice.filterIndex < 1)
        choice.filterIndex = 1;
    return true;
}

} // namespace

bool DialogFileChooser::chooseOpen(FileChoice &choice, QWidget *parent) {
    return choose(choice, parent, false);
}

bool DialogFileChooser::chooseSave(FileChoice &choice, QWidget *parent) {
    return choose(choice, parent, true);
}

} // namespace ui
