#include "ui/prompter.h"

#include <QMessageBox>

namespace ui {

void MessageBoxPrompter::information(const QString &text, const QString &caption) {
    QMessageBox::information(nullptr, caption, text);
}

void MessageBoxPrompter::error(const QString &text, const QString &caption) {
    QMessageBox::critical(nullptr, caption, text);
}

bool MessageBoxPrompter::question(const QString &text, const QString &caption) {
    return QMessageBox::question(nullptr, caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace ui
