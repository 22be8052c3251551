#pragma once
// The recoding dialog: one of the six directions, and which panes to change.
// While no direction is selected OK is unavailable, so no text is touched by a recoding
// that has nothing to apply. A line under the directions names the one that would repair
// the ticked panes; only a click on it selects that direction, so the direction the user
// chose before stays until then.

#include "tools/recoding.h"
#include "ui/panechoicedialog.h"

#include <functional>
#include <optional>

class QPushButton;

namespace ui {

class RecodingDialog : public PaneChoiceDialog {
    Q_OBJECT
public:
    // The text a recoding would change: the source pane's, the target pane's, or both.
    using PaneText = std::function<QString(bool source, bool target)>;

    explicit RecodingDialog(QWidget *parent = nullptr);
    std::optional<tools::Recoding> recoding() const {
        return tools::recodingFromIndex(itemIndex());
    }
    void readSettings(const app::IniStore &store);
    void setPaneText(PaneText paneText) { m_paneText = std::move(paneText); }
    QPushButton *guessLine() const { return m_guessLine; }

protected:
    void itemChanged() override;
    void showEvent(QShowEvent *event) override;

private:
    // Judges the ticked panes again: when the dialog opens and when a box changes.
    void updateGuess();
    void takeGuess();

    QPushButton *m_guessLine;
    PaneText m_paneText;
    std::optional<tools::Recoding> m_guess;
};

} // namespace ui
