/*
 * Shows the program's messages in modal boxes, so each call returns only when the user has
 * answered. The text has its line breaks converted first, the caption does not. The two questions
 * differ only in what Enter gives, No in question and Yes in confirm; any result but Yes counts as
 * false.
 */
#include "ui/prompter.h"

#include "base/linebreaks.h"

#include <QMessageBox>

namespace ui {

namespace {

// Texts break lines with a CR; a label breaks them only at LF.
QString shown(const QString &text) {
    return base::normaliseLineBreaks(text, u"\n");
}

} // namespace

void MessageBoxPrompter::information(const QString &text, const QString &caption) {
    QMessageBox::information(nullptr, caption, shown(text));
}

void MessageBoxPrompter::error(const QString &text, const QString &caption) {
    QMessageBox::critical(nullptr, caption, shown(text));
}

bool MessageBoxPrompter::question(const QString &text, const QString &caption) {
    return QMessageBox::question(nullptr, caption, shown(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxPrompter::confirm(const QString &text, const QString &caption) {
    return QMessageBox::question(nullptr, caption, shown(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace ui
