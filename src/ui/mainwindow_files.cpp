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

const QString kErrorCaption = QStringLiteral("Ошибка");

// A file is named by its name without folder, in straight double quotation marks.
QString quotedName(const QString &path) {
    return u'"' + QFileInfo(path).fileName() + u'"';
}

} // namespace

void MainWindow::showFileError(const char *before, const QString &path) {
    prompter().error(QString::fromUtf8(before) + quotedName(path) + u'.', kErrorCaption);
}

bool MainWindow::loadIntoPane(int pane, const QString &path) {
    QByteArray bytes;
    if (!documents::readDocumentFile(path, &bytes)) {
        showFileError("Произошла ошибка при открытии файла ", path);
        return false;
    }
    const bool target = pane == 2;
    Pane *into = target ? m_target : m_source;
    setResetFlags(!target, target);
    DefAtrExecute();
    documents::LoadInfo info;
    if (!documents::loadDocumentBytes(bytes, into->document(), &info)) {
        showFileError("Произошла ошибка при открытии файла ", path);
        return false;
    }
    m_encoding[target ? 1 : 0] = info.encoding;
    into->setTextCursor(QTextCursor(into->document()));
    return true;
}

void MainWindow::OpenExecute() {
    if (m_passRunning)
        return;
    FileChoice choice{m_openName, m_openFilter};
    if (!fileChooser().chooseOpen(choice, this))
        return;
    m_openFilter = choice.filterIndex;
    // The type decides the extension: report.doc opened as TXT means report.txt.
    m_openName =
        documents::withExtension(choice.fileName, documents::filterExtension(m_openFilter));
    if (!QFileInfo::exists(m_openName)) {
        prompter().error(QStringLiteral("Указанный Вами файл ") + quotedName(m_openName) +
                             QStringLiteral(" на диске не существует."),
                         kErrorCaption);
        return;
    }
    loadIntoPane(documents::filterMeansTarget(m_openFilter) ? 2 : 1, m_openName);
    updateActions();
}

void MainWindow::SaveExecute() {
    if (m_passRunning)
        return;
    FileChoice choice{m_saveName, m_saveFilter};
    if (!fileChooser().chooseSave(choice, this))
        return;
    m_saveFilter = choice.filterIndex;
    m_saveName =
        documents::withExtension(choice.fileName, documents::filterExtension(m_saveFilter));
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
