#pragma once
// Helpers for the window tests: a prompter that records message boxes and answers
// questions, font and file choosers that pick what the test says, an opener that records
// web and mail addresses, and a temporary program folder.

#include "common/programdir.h"
#include "ui/filechooser.h"
#include "ui/fontchooser.h"
#include "ui/mainwindow.h"
#include "ui/prompter.h"
#include "ui/urlopener.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace testing {

class RecordingPrompter : public ui::Prompter {
public:
    struct Message {
        QString kind, text, caption;
    };
    QList<Message> messages;
    bool answer = true;

    void information(const QString &text, const QString &caption) override {
        messages.append({QStringLiteral("information"), text, caption});
    }
    void error(const QString &text, const QString &caption) override {
        messages.append({QStringLiteral("error"), text, caption});
    }
    bool question(const QString &text, const QString &caption) override {
        messages.append({QStringLiteral("question"), text, caption});
        return answer;
    }
};

class FakeFontChooser : public ui::FontChooser {
public:
    bool accept = true;
    ui::FontChoice next; // what the "user" picks
    ui::FontChoice seen; // what the dialog was filled with
    int calls = 0;

    bool choose(ui::FontChoice &choice, QWidget *) override {
        ++calls;
        seen = choice;
        if (!accept)
            return false;
        choice = next;
        return true;
    }
};

// Picks the given file and type in the open and save dialogs.
class FakeFileChooser : public ui::FileChooser {
public:
    bool accept = true;
    ui::FileChoice next; // what the "user" picks
    ui::FileChoice seen; // what the dialog started from
    int calls = 0;

    bool chooseOpen(ui::FileChoice &choice, QWidget *) override { return pick(choice); }
    bool chooseSave(ui::FileChoice &choice, QWidget *) override { return pick(choice); }

private:
    bool pick(ui::FileChoice &choice) {
        ++calls;
        seen = choice;
        if (!accept)
            return false;
        choice = next;
        return true;
    }
};

// Records the addresses the window would open in the browser or the mail program.
class RecordingUrlOpener : public ui::UrlOpener {
public:
    QList<QUrl> opened;
    void open(const QUrl &url) override { opened.append(url); }
};

// A main window over a test's program folder, started as the tests start it: messages go
// to prompter, there is no tray, and configure sets any other seam (a file chooser, fonts,
// printers, a tray after all) before start-up. Tests that need the window active wait for it
// themselves.
inline std::unique_ptr<ui::MainWindow>
startWindow(const QString &programDir, ui::Prompter *prompter,
            const std::function<void(ui::MainWindow &)> &configure = {}) {
    auto window = std::make_unique<ui::MainWindow>(programDir, QStringList());
    window->setPrompter(prompter);
    window->setTrayAvailability([] { return false; });
    if (configure)
        configure(*window);
    window->start();
    return window;
}

} // namespace testing
