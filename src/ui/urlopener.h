#pragma once
// Help, the web page and the mail go to the desktop through a UrlOpener, so tests can see
// the URLs handed over without starting a browser or a mail program.

#include <QUrl>

namespace ui {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // The desktop's answer is not examined: nothing is shown when it fails.
    virtual void open(const QUrl &url) = 0;
};

// QDesktopServices::openUrl (xdg-open on Linux).
class DesktopUrlOpener : public UrlOpener {
public:
    void open(const QUrl &url) override;
};

} // namespace ui
