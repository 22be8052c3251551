// The user table commands: the two editors (editToCyrillicTable, editToLatinTable), the
// reset of both tables and their files (resetUserTables), and the tables' defaults.

#include "engine/usertablefiles.h"
#include "ui/mainwindow.h"
#include "ui/prompter.h"
#include "ui/usertableeditor.h"

#include <QAction>

namespace ui {

namespace {

const char kResetQuestion[] =
    "Вы действительно хотите вернуть начальные настройки пользовательских таблиц "
    "транслитерации?\rФайлы tr_u.dat и rt_u.dat, в которых хранятся настройки этих таблиц, "
    "будут удалены.";
const char kResetCaption[] = "Подтверждение";

} // namespace

void MainWindow::editToCyrillicTable() {
    editUserTable(UserTableEditor::Kind::Tr);
}

void MainWindow::editToLatinTable() {
    editUserTable(UserTableEditor::Kind::Rt);
}

UserTableEditor *MainWindow::tableEditor(UserTableEditor::Kind kind) {
    // Made once and kept for the run, hidden between uses.
    UserTableEditor *&editor =
        kind == UserTableEditor::Kind::Tr ? m_toCyrillicEditor : m_toLatinEditor;
    if (!editor)
        editor = new UserTableEditor(
            kind, [this]() -> Prompter & { return prompter(); }, this);
    return editor;
}

void MainWindow::editUserTable(UserTableEditor::Kind kind) {
    if (m_passRunning)
        return;
    const bool tr = kind == UserTableEditor::Kind::Tr;
    const int size = tr ? engine::UserTables::kTrSize : engine::UserTables::kRtSize;
    UserTableEditor *editor = tableEditor(kind);
    QStringList entries;
    for (int slot = 1; slot <= size; ++slot)
        entries.append(tr ? m_tables.tr(slot) : m_tables.rt(slot));
    editor->setEntries(entries);
    if (editor->exec() != QDialog::Accepted)
        return;

    // Stored even when nothing changed, so the file is written at close.
    entries = editor->entries();
    for (int slot = 1; slot <= size; ++slot) {
        if (tr)
            m_tables.setTr(slot, entries.at(slot - 1));
        else
            m_tables.setRt(slot, entries.at(slot - 1));
    }
    (tr ? m_trChanged : m_rtChanged) = true;
    m_userTablesLoaded = true;
    updateActions();
}

void MainWindow::resetUserTables() {
    if (m_passRunning || !m_userTablesLoaded)
        return;
    if (!prompter().confirm(QString::fromUtf8(kResetQuestion), QString::fromUtf8(kResetCaption)))
        return;
    restoreAllDefaults();
    // A file that cannot be deleted is passed over; it is read again at the next start.
    engine::deleteUserTableFiles(m_settingsDir);
    m_trChanged = false;
    m_rtChanged = false;
    m_userTablesLoaded = false;
    updateActions();
}

void MainWindow::restoreAllDefaults() {
    m_tables.restoreAllDefaults();
}
void MainWindow::restoreToCyrillicDefaults() {
    m_tables.restoreToCyrillicDefaults();
}
void MainWindow::restoreToLatinDefaults() {
    m_tables.restoreToLatinDefaults();
}

} // namespace ui
