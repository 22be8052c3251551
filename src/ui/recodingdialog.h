#pragma once
// The recoding dialog: one of the six directions, and which panes to change.
// While no direction is selected OK is unavailable, so no text is touched by a recoding
// that has nothing to apply. A line under the directions names the one that would repair
// the ticked panes; only a click on it selects that direction, so the direction the user
// chose before stays until then. Each ticked pane is judged on its own: panes that need
// different directions, or one that needs none, are named one per line.

#include "tools/recoding.h"
#include "ui/panechoicedialog.h"

#include <array>
#include <functional>
#include <optional>

class QLabel;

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
    QLabel *guessLine() const { return m_guessLine; }
    // The line as a screen reader reads it, without the links' markup.
    QString guessText() const;

protected:
    void itemChanged() override;
    void showEvent(QShowEvent *event) override;

private:
    // Judges the ticked panes again: when the dialog opens and when a box changes.
    void updateGuess();
    // Selects the direction, and unticks a pane it would change that does not need it.
    void takeGuess(tools::Recoding recoding);

    QLabel *m_guessLine;
    PaneText m_paneText;
    // The direction each pane needs (source, target); none when unticked or reading right.
    std::array<std::optional<tools::Recoding>, 2> m_repairs;
};

} // namespace ui
