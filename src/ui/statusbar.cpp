#include "ui/statusbar.h"

#include <QPainter>
#include <QSizeGrip>
#include <QStyleOption>

namespace ui {

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent) {}

QRect StatusBar::messageRect() const {
    // The room QStatusBar gives a message: from 6 pixels in to its widgets left visible
    // (the permanent ones) or the size grip.
    int right = width() - 12;
    for (const QObject *child : children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        if (widget && !widget->isWindow() && widget->isVisible())
            right = qMin(right, widget->x() - 2);
    }
    return QRect(6, 0, qMax(0, right - 6), height());
}

QString StatusBar::shownMessage() const {
    return fontMetrics().elidedText(currentMessage(), Qt::ElideRight, messageRect().width());
}

void StatusBar::paintEvent(QPaintEvent *event) {
    if (currentMessage().isEmpty()) {
        QStatusBar::paintEvent(event);
        return;
    }
    // As QStatusBar paints itself while it shows a message, with the text elided.
    QPainter p(this);
    QStyleOption panel;
    panel.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &panel, &p, this);
    for (const QObject *child : children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        if (!widget || widget->isWindow() || !widget->isVisible() ||
            qobject_cast<const QSizeGrip *>(widget))
            continue;
        QStyleOption frame(0);
        frame.rect = widget->geometry().adjusted(-2, -1, 2, 1);
        frame.palette = palette();
        frame.state = QStyle::State_None;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &p, widget);
    }
    p.setPen(palette().windowText().color());
    p.drawText(messageRect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
               shownMessage());
}

} // namespace ui
