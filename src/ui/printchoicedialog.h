#pragma once
// The print choice dialog: which panes "Печать..." prints. Its two ticks are its whole
// state; they come from the settings when it is made and stay for the whole run, also when
// the user changes them and then presses "Отмена".

#include "ui/panechoicedialog.h"

namespace ui {

class PrintChoiceDialog : public PaneChoiceDialog {
    Q_OBJECT
public:
    explicit PrintChoiceDialog(QWidget *parent = nullptr);
    // Print/Doc1 and Print/Doc2.
    void readSettings(const app::IniStore &store);
};

} // namespace ui
