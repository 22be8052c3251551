#pragma once
// Opening and saving document files for the two panes, and what the file commands keep
// between uses: each dialog's file type and last file name, and each pane's encoding.
// The window wires its actions here and asks for the rest.

#include "documents/textcodec.h"

#include <QString>
#include <array>
#include <functional>

class QWidget;

namespace ui {

class FileChooser;
struct FileChoice;
class Pane;
class Prompter;

class PaneFiles {
public:
    // What the file commands use of the window; the seams are asked at each use, so the
    // window may swap them at any time.
    struct Links {
        Pane *source = nullptr;
        Pane *target = nullptr;
        QWidget *dialogParent = nullptr;
        std::function<Prompter &()> prompter;
        std::function<FileChooser &()> fileChooser;
        // DefAtr for the pane (1 source, 2 target) whose content a load is about to replace.
        std::function<void(int pane)> resetPane;
    };

    explicit PaneFiles(Links links);

    // OpenExecute and SaveExecute after the window has checked that they may run.
    // open() is true when a pane got new content.
    bool open();
    void save();

    // The loading rule into a pane (1 source, 2 target): the pane gets the default pane
    // format and the file's content only once the file has been read, so a failed load
    // leaves the pane as it was. False after showing the open-failure message.
    bool load(int pane, const QString &path);

    int openFilterIndex() const { return m_openFilter; }
    int saveFilterIndex() const { return m_saveFilter; }
    void setOpenFilterIndex(int index) { m_openFilter = index; }
    void setSaveFilterIndex(int index) { m_saveFilter = index; }

    // The encoding a TXT save of the pane writes: the one its content was read in.
    documents::Encoding encoding(int pane) const { return m_encoding[slot(pane)]; }
    void setEncoding(int pane, documents::Encoding encoding) { m_encoding[slot(pane)] = encoding; }

private:
    static std::size_t slot(int pane) { return pane == 2 ? 1 : 0; }
    Pane *pane(int number) const { return number == 2 ? m_links.target : m_links.source; }
    void showFileError(const char *before, const QString &path);
    // Shows one of the file dialogs; when confirmed, its type and its name with the type's
    // extension become the dialog's filter index and file name.
    bool chooseDocument(bool (FileChooser::*choose)(FileChoice &, QWidget *), QString &name,
                        int &filter);

    Links m_links;
    int m_openFilter = 2;
    int m_saveFilter = 4;
    QString m_openName; // each dialog keeps its last (adjusted) file name
    QString m_saveName;
    std::array<documents::Encoding, 2> m_encoding{documents::Encoding::None,
                                                  documents::Encoding::None};
};

} // namespace ui
