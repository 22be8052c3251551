#include "ui/fontchooser.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// QFontDialog stays a dialog when embedded as a widget: it took Esc as its own cancel,
// hid itself and left an empty frame, and its lists and boxes swallowed Enter. Caught
// on the way to any of them, Esc cancels the outer dialog and Enter confirms it.
class DialogKeys : public QObject {
public:
    explicit DialogKeys(QDialog *dialog)
        : QObject(dialog)
        , m_dialog(dialog) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (key->matches(QKeySequence::Cancel)) {
            m_dialog->reject();
            return true;
        }
        if (modifiers == Qt::NoModifier &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_dialog->accept();
            return true;
        }
        return false;
    }

private:
    QDialog *m_dialog;
};

QIcon swatch(const QColor &color) {
    QPixmap pixmap(24, 14);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

bool DialogFontChooser::choose(FontChoice &choice, QWidget *parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    dialog.setWindowTitle(QStringLiteral("Шрифт"));

    // QFontDialog offers no colour, so it is embedded as a widget with a colour button below.
    auto *fonts = new QFontDialog(choice.font, &dialog);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);
    auto *keys = new DialogKeys(&dialog);
    fonts->installEventFilter(keys);
    for (QWidget *part : fonts->findChildren<QWidget *>())
        part->installEventFilter(keys);

    QColor color = choice.color.isValid() ? choice.color : QColor(Qt::black);
    auto *colorButton = new QPushButton(swatch(color), QStringLiteral("Цвет..."), &dialog);
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        const QColor picked = QColorDialog::getColor(color, &dialog, QStringLiteral("Цвет"));
        if (picked.isValid()) {
            color = picked;
            colorButton->setIcon(swatch(color));
        }
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Цвет текста:"), &dialog));
    bottom->addWidget(colorButton);
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(bottom);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice.font = fonts->currentFont();
    choice.color = color;
    return true;
}

} // namespace ui
