#pragma once
// The font command asks a FontChooser, so tests can pick a font without driving the
// modal QFontDialog.

#include <QColor>
#include <QFont>

class QWidget;

namespace ui {

struct FontChoice {
    QFont font; // family, size, bold, italic, underline, strike-out
    QColor color;
};

class FontChooser {
public:
    virtual ~FontChooser() = default;
    // Starts from `choice`; returns false when the user cancels.
    virtual bool choose(FontChoice &choice, QWidget *parent) = 0;
};

// QFontDialog with a colour button beside it, since QFontDialog has no colour part.
class DialogFontChooser : public FontChooser {
public:
    bool choose(FontChoice &choice, QWidget *parent) override;
};

} // namespace ui
