#include "ui/panefiles.h"

#include "documents/documentfile.h"
#include "documents/documentloader.h"
#include "documents/filetypes.h"
#include "ui/filechooser.h"
#include "ui/pane.h"
#include "ui/paneformat.h"
#include "ui/progressdialog.h"
#include "ui/prompter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <new>

namespace ui {

namespace {

const QString kErrorCaption = QStringLiteral("Ошибка");
const QString kLoadCaption = QStringLiteral("Загрузка...");
// A UTF-8 byte-order mark over text that is not UTF-8: the letters would all be lost to
// replacement characters, so the text is read as one without a mark, and the user told.
const QString kMarkDroppedStatus =
    QStringLiteral("Файл прочитан как Windows-1251: метка UTF-8 в его начале не подходит "
                   "к тексту (байт %1 — не UTF-8)");
// Work between two rounds of event processing, as in a text pass.
constexpr qint64 kSliceMs = 20;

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
    // Built aside, so the pane neither lays out a half-built text nor loses its own.
    std::unique_ptr<QTextDocument> built(newPaneDocument(nullptr));
    documents::DocumentLoader loader(path, built.get());
    ProgressDialog *dialog = m_links.progress;
    const QString passCaption = dialog->windowTitle();
    dialog->clearCancelFlag();
    m_links.setLoading(true);

    QElapsedTimer whole, slice;
    whole.start();
    slice.start();
    bool shown = false, cancelled = false;
    using Status = documents::DocumentLoader::Status;
    Status status = Status::Working;
    // A file too big for the memory fails as an unreadable one does.
    const auto step = [&loader, &status] {
        try {
            status = loader.step();
        } catch (const std::bad_alloc &) {
            status = Status::Failed;
        }
        return status;
    };
    while (step() == Status::Working) {
        if (slice.elapsed() < kSliceMs)
            continue;
        if (!shown && whole.elapsed() >= m_progressDelay) {
            dialog->setWindowTitle(kLoadCaption);
            dialog->start(documents::DocumentLoader::kProgressMaximum);
            shown = true;
        }
        if (shown)
            dialog->setProgress(loader.progress());
        QCoreApplication::processEvents();
        if (dialog->cancelFlag()) {
            cancelled = true;
            break;
        }
        slice.restart();
    }
    if (shown)
        dialog->hide();
    dialog->setWindowTitle(passCaption);
    m_links.setLoading(false);

    if (cancelled)
        return false;
    if (status == Status::Failed) {
        showFileError("Произошла ошибка при открытии файла ", path);
        return false;
    }
    const documents::LoadInfo &info = loader.info();
    setEncoding(number, info.encoding);
    QTextDocument *document = built.release();
    m_links.replaceDocument(number, document);
    pane(number)->setTextCursor(QTextCursor(document));
    if (info.notUtf8At >= 0 && m_links.showStatus)
        m_links.showStatus(kMarkDroppedStatus.arg(info.notUtf8At));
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
