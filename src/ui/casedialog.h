#pragma once
// The case dialog: upper or lower case, and which panes to change.

#include "tools/casechange.h"
#include "ui/panechoicedialog.h"

namespace ui {

class CaseDialog : public PaneChoiceDialog {
    Q_OBJECT
public:
    explicit CaseDialog(QWidget *parent = nullptr);
    // Read at every character, so the choice in force is the dialog's as it stands.
    tools::LetterCase letterCase() const { return tools::caseFromIndex(itemIndex()); }
    void readSettings(const app::IniStore &store);
};

} // namespace ui
