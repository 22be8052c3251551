#pragma once
// TForm7, the recoding dialog: one of the six directions, and which panes to change.
// While no direction is selected OK is unavailable, so no text is touched by a recoding
// that has nothing to apply.

#include "tools/recoding.h"
#include "ui/panechoicedialog.h"

#include <optional>

namespace ui {

class RecodingDialog : public PaneChoiceDialog {
    Q_OBJECT
public:
    explicit RecodingDialog(QWidget *parent = nullptr);
    std::optional<tools::Recoding> recoding() const {
        return tools::recodingFromIndex(itemIndex());
    }
    void readSettings(const app::IniStore &store);

protected:
    void itemChanged() override;
};

} // namespace ui
