#pragma once
// Every message box of the program goes through a Prompter, so tests can record the
// texts and answer the questions without a modal loop.

#include <QString>

namespace ui {

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void information(const QString &text, const QString &caption) = 0;
    virtual void error(const QString &text, const QString &caption) = 0;
    // Yes/No confirmation; true for Yes.
    virtual bool question(const QString &text, const QString &caption) = 0;
    // The same with Yes as the default button (Enter answers Yes).
    virtual bool confirm(const QString &text, const QString &caption) {
        return question(text, caption);
    }
};

// Modal QMessageBox without an owner window.
class MessageBoxPrompter : public Prompter {
public:
    void information(const QString &text, const QString &caption) override;
    void error(const QString &text, const QString &caption) override;
    bool question(const QString &text, const QString &caption) override;
    bool confirm(const QString &text, const QString &caption) override;
};

} // namespace ui
