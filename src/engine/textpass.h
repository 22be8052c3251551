#pragma once
// The text pass: rewrites a document character by character through a rule, keeping
// formatting. The window (and the tests) supply the progress dialog, event processing
// and message box through PassHost; the pass itself knows nothing of widgets. A host's
// members do not throw.

#include "engine/translit.h"

#include <QString>
#include <functional>

class QTextDocument;

namespace engine {

class PassHost {
public:
    virtual ~PassHost() = default;
    virtual void showProgress(int maximum) = 0; // show the progress dialog, gauge at 0
    virtual void setProgress(int value) = 0;    // values past the maximum show as the maximum
    virtual void processEvents() = 0;           // between time slices of the pass
    virtual bool cancelRequested() const = 0;   // the cancel flag
    virtual void closeProgress() = 0;           // normal end only
    virtual void showCancelMessage(const QString &text, const QString &caption) = 0;
};

// A host without a window: no progress and no messages, never cancelled. It lets the
// event loop run between slices only when asked to, as the window does.
class QuietHost : public PassHost {
public:
    explicit QuietHost(bool processEvents = false)
        : m_processEvents(processEvents) {}
    void showProgress(int) override {}
    void setProgress(int) override {}
    void processEvents() override;
    bool cancelRequested() const override { return false; }
    void closeProgress() override {}
    void showCancelMessage(const QString &, const QString &) override {}

private:
    bool m_processEvents;
};

struct CancelMessage {
    QString text;
    QString caption;
};

// How much a pass edits between two turns of the event loop: a time slice, with the clock
// read every charsPerClockRead characters. {0, 1} steps one character (or group) at a time.
struct PassSlice {
    qint64 milliseconds = 20;
    int charsPerClockRead = 512;
};
void setPassSlice(PassSlice slice);
PassSlice passSlice();

// The pane's text as the pass walks it: every character as the document stores it
// (no-break spaces included), each block break and U+2028 as one CR, no LF.
QString walkedText(const QTextDocument &document);

// Copy pass: target gets source's content and formatting, then is transliterated.
// tableChoice is asked between time slices, so a change of table during a pass
// applies from the next slice on. The caller clears the cancel flag and keeps no
// view attached to target while the pass runs.
void copyPass(const QTextDocument &source, QTextDocument &target, Direction direction,
              const std::function<Table()> &tableChoice, const UserTables &tables, PassHost &host,
              const CancelMessage &cancelMessage);

// In-place pass: every character of code 32 or more becomes rule(character), as one step
// of the document's undo (also when cancelled), keeping its earlier undo steps.
// Returns true when the user cancelled. The caller skips empty documents.
bool inPlacePass(QTextDocument &document, const std::function<char16_t(char16_t)> &rule,
                 PassHost &host, const CancelMessage &cancelMessage);

} // namespace engine
