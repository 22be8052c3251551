// Opening and saving document files: OpenExecute, SaveExecute and the loading rule.

#include "documents/documentfile.h"
#include "documents/filetypes.h"
#include "ui/filechooser.h"
#include "ui/mainwindow.h"
#include "ui/pane.h"
#include "ui/prompter.h"

#include <QFileInfo>
#include <QTextCursor>

namespace ui {

namespace {

// Moves documents between disk files and the two panes. Opening and saving both get a name and
// type through chooseDocument, and the filter index then picks the source or target pane. Loading
// records the file's encoding per pane, and a later save of that pane passes it on.
const QString kErrorCaption = QStringLiteral("Ошибка");

// A file is named by its name without folder, in straight double quotation marks.
QString quotedName(const QString &path) {
    return u'"' + QFileInfo(path).fileName() + u'"';
}

} // namespace

void MainWindow::showFileError(const char *before, const QString &path) {
    prompter().error(QString::fromUtf8(before) + quotedName(path) + u'.', kErrorCaption);
}

// Pane 2 is the target; any other number means the source. The bytes are read first, so an
// unreadable file leaves the reset flags and the remembered encoding alone.
bool MainWindow::loadIntoPane(int pane, const QString &path) {
    QByteArray bytes;
    if (!documents::readDocumentFile(path, &bytes)) {
        showFileError("Произошла ошибка при открытии файла ", path);
        return false;
    }
    const bool target = pane == 2;
    Pane *into = target ? m_target : m_source;
    // Exactly one flag is true: pane 2 passes false, true and pane 1 passes true, false.
    setResetFlags(!target, target);
    DefAtrExecute();
    documents::LoadInfo info;
    if (!documents::loadDocumentBytes(bytes, into->document(), &info)) {
        showFileError("Произошла ошибка при открытии файла ", path);
        return false;
    }
    // Slot 0 belongs to the source and slot 1 to the target, the same indexing SaveExecute uses. A
    // failed load never gets here.
    m_encoding[target ? 1 : 0] = info.encoding;
    // A fresh cursor puts the caret at the start and drops any selection.
    into->setTextCursor(QTextCursor(into->document()));
    return true;
}

// The member pointer lets opening and saving share these steps. A cancelled dialog returns before
// name and filter are assigned.
bool MainWindow::chooseDocument(bool (FileChooser::*choose)(FileChoice &, QWidget *), QString &name,
                                int &filter) {
    FileChoice choice{name, filter};
    if (!(fileChooser().*choose)(choice, this))
        return false;
    filter = choice.filterIndex;
    // The type decides the extension: report.doc chosen as TXT means report.txt.
    name = documents::withExtension(choice.fileName, documents::filterExtension(filter));
    return true;
}

void MainWindow::OpenExecute() {
    if (m_passRunning || !chooseDocument(&FileChooser::chooseOpen, m_openName, m_openFilter))
        return;
    // Checked on the name with its final extension, so report.doc chosen as TXT looks for
    // report.txt.
    if (!QFileInfo::exists(m_openName)) {
        prompter().error(QStringLiteral("Указанный Вами файл ") + quotedName(m_openName) +
                             QStringLiteral(" на диске не существует."),
                         kErrorCaption);
        return;
    }
    // The actions are refreshed even when the load fails.
    loadIntoPane(documents::filterMeansTarget(m_openFilter) ? 2 : 1, m_openName);
    updateActions();
}

void MainWindow::SaveExecute() {
    if (m_passRunning || !chooseDocument(&FileChooser::chooseSave, m_saveName, m_saveFilter))
        return;
    if (QFileInfo::exists(m_saveName) &&
        !prompter().question(QStringLiteral("Файл ") + quotedName(m_saveName) +
                                 QStringLiteral(" на диске уже существует.\rПерезаписать его?"),
                             QStringLiteral("Подтверждение")))
        return;
    // The pane is only read: its text, formatting and remembered encoding stay as they are.
    const bool target = documents::filterMeansTarget(m_saveFilter);
    const Pane *from = target ? m_target : m_source;
    if (!documents::saveDocumentFile(m_saveName, *from->document(),
                                     documents::filterFormat(m_saveFilter),
                                     m_encoding[target ? 1 : 0]))
        showFileError("Произошла ошибка при сохранении информации в файл ", m_saveName);
}

} // namespace ui
