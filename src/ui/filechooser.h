#pragma once
// The open and save commands ask a FileChooser, so tests can pick a file and a file type
// without driving the modal QFileDialog.

#include <QString>

class QWidget;

namespace ui {

struct FileChoice {
    QString fileName;    // with its folder; empty before the first choice
    int filterIndex = 1; // 1-based, as stored in the settings
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Start from `choice`; false when the user cancels.
    virtual bool chooseOpen(FileChoice &choice, QWidget *parent) = 0;
    virtual bool chooseSave(FileChoice &choice, QWidget *parent) = 0;
};

// QFileDialog with the four file types. Neither dialog insists that the file exists or
// asks about replacing one: the commands check and ask themselves.
class DialogFileChooser : public FileChooser {
public:
    bool chooseOpen(FileChoice &choice, QWidget *parent) override;
    bool chooseSave(FileChoice &choice, QWidget *parent) override;
};

} // namespace ui
