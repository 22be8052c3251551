#include "ui/panefiles.h"

#include "documents/documentfile.h"
#include "documents/filetypes.h"
#include "ui/filechooser.h"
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

PaneFiles::PaneFiles(Links links)
    : m_links(std::move(links)) {}

void PaneFiles::showFileError(const char *before, const QString &path) {
    m_links.prompter().error(QString::fromUtf8(before) + quotedName(path) + u'.', kErrorCaption);
}

bool PaneFiles::load(int number, const QString &path) {
    QByteArray bytes;
    if (!documents::readDocumentFile(path, &bytes)) {
        showFileError("Произошла ошибка при открытии файла ", path);
        return false;
    }
    Pane *into = pane(number);
    m_links.resetPane(number);
    documents::LoadInfo info;
    if (!documents::loadDocumentBytes(bytes, into->document(), &info)) {
        showFileError("Произошла ошибка при открытии файла ", path);
        return false;
    }
    setEncoding(number, info.encoding);
    into->setTextCursor(QTextCursor(into->document()));
    return true;
}

bool PaneFiles::chooseDocument(bool (FileChooser::*choose)(FileChoice &, QWidget *), QString &name,
                               int &filter) {
    FileChoice choice{name, filter};
    if (!(m_links.fileChooser().*choose)(choice, m_links.dialogParent))
        return false;
    filter = choice.filterIndex;
    // The type decides the extension: report.doc chosen as TXT means report.txt.
    name = documents::withExtension(choice.fileName, documents::filterExtension(filter));
    return true;
}

bool PaneFiles::open() {
    if (!chooseDocument(&FileChooser::chooseOpen, m_openName, m_openFilter))
        return false;
    if (!QFileInfo::exists(m_openName)) {
        m_links.prompter().error(QStringLiteral("Указанный Вами файл ") + quotedName(m_openName) +
                                     QStringLiteral(" на диске не существует."),
                                 kErrorCaption);
        return false;
    }
    return load(documents::filterMeansTarget(m_openFilter) ? 2 : 1, m_openName);
}

void PaneFiles::save() {
    if (!chooseDocument(&FileChooser::chooseSave, m_saveName, m_saveFilter))
        return;
    if (QFileInfo::exists(m_saveName) &&
        !m_links.prompter().question(
            QStringLiteral("Файл ") + quotedName(m_saveName) +
                QStringLiteral(" на диске уже существует.\rПерезаписать его?"),
            QStringLiteral("Подтверждение")))
        return;
    // The pane is only read: its text, formatting and remembered encoding stay as they are.
    const int number = documents::filterMeansTarget(m_saveFilter) ? 2 : 1;
    if (!documents::saveDocumentFile(m_saveName, *pane(number)->document(),
                                     documents::filterFormat(m_saveFilter), encoding(number)))
        showFileError("Произошла ошибка при сохранении информации в файл ", m_saveName);
}

} // namespace ui
