#pragma once
// The window's status bar: a hint that does not fit ends with an ellipsis instead of
// being cut off mid-word, as QStatusBar paints it.

#include <QStatusBar>

namespace ui {

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    // The current message as it is painted at the bar's present width.
    QString shownMessage() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect messageRect() const;
};

} // namespace ui
