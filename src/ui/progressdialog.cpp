/*
 * Shows how far a text pass has come and lets the user stop it. The dialog is modeless and ends
 * nothing itself: the button, Esc and the window's close all lead to cancelPass, which only sets a
 * flag for the code running the pass to read through cancelFlag. start does not reset that flag,
 * so a cancel from an earlier pass still counts until clearCancelFlag is called.
 */
#include "ui/progressdialog.h"

#include "ui/icons.h"
#include "ui/paneformat.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace ui {

ProgressDialog::ProgressDialog(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , m_group(new QGroupBox(QStringLiteral(" Прогресс: "), this))
    , m_gauge(new QProgressBar(m_group))
    , m_button(new QPushButton(icon("dialog-cancel"), QStringLiteral("Отмена"), this)) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Перевод..."));
    setModal(false);
    QFont dialogFont(QString::fromLatin1(kProgramFontFamily));
    dialogFont.setPixelSize(11);
    setFont(dialogFont);
    setFixedSize(272, 101);

    m_group->setObjectName(QStringLiteral("GroupBox1"));
    m_group->setGeometry(8, 4, 257, 57);

    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setGeometry(16, 18, 225, 25);
    m_gauge->setRange(0, 1);
    m_gauge->setValue(0);
    m_gauge->setFormat(QStringLiteral("%p%"));
    m_gauge->setAlignment(Qt::AlignCenter);
    QPalette navy = m_gauge->palette();
    navy.setColor(QPalette::Highlight, QColor(0, 0, 128));
    m_gauge->setPalette(navy);

    m_button->setObjectName(QStringLiteral("BitBtn1"));
    m_button->setGeometry(94, 69, 86, 25);
    // Push buttons in a QDialog are auto-default, so Enter would otherwise press this one and
    // cancel the pass.
    m_button->setAutoDefault(false);
    connect(m_button, &QPushButton::clicked, this, &ProgressDialog::cancelPass);
}

void ProgressDialog::start(int maximum) {
    // m_maximum keeps the caller's count while the gauge ends at 1 or more: after start(0),
    // maximum() is 0 but the gauge runs from 0 to 1.
    m_maximum = qMax(0, maximum);
    // An empty range would make QProgressBar a busy indicator; an empty text shows 0 %.
    m_gauge->setRange(0, qMax(1, m_maximum));
    m_gauge->setValue(0);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
}

void ProgressDialog::setProgress(int value) {
    // QProgressBar ignores a value outside its range, so it is clamped first: with a maximum of
    // 200, 250 shows 100 % instead of leaving the old figure.
    m_gauge->setValue(qBound(0, value, m_gauge->maximum()));
}

int ProgressDialog::progress() const {
    return m_gauge->value();
}

void ProgressDialog::cancelPass() {
    m_cancel = true;
    hide();
}

void ProgressDialog::reject() {
    cancelPass();
}

void ProgressDialog::closeEvent(QCloseEvent *event) {
    // The window manager's close (Alt+F4) cancels too, rather than hiding a running pass.
    event->ignore();
    cancelPass();
}

} // namespace ui
