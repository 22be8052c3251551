#include "ui/printchoicedialog.h"

#include "app/inistore.h"
#include "app/settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ui {

namespace {
constexpr int kClientWidth = 198;
constexpr int kClientHeight = 107;
} // namespace

PrintChoiceDialog::PrintChoiceDialog(const QString &settingsPath, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral(" Печать..."));
    setModal(true);

    auto *group = new QGroupBox(QStringLiteral(" Что необходимо напечатать? "), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_checkBox1 = new QCheckBox(QStringLiteral("Переводимый текст"), group);
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    m_checkBox1->setChecked(true);
    m_checkBox2 = new QCheckBox(QStringLiteral("Переведенный текст"), group);
    m_checkBox2->setObjectName(QStringLiteral("CheckBox2"));
    m_checkBox2->setChecked(true);
    auto *boxes = new QVBoxLayout(group);
    boxes->addWidget(m_checkBox1);
    boxes->addWidget(m_checkBox2);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancel->setObjectName(QStringLiteral("BitBtn2"));
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Esc rejects a QDialog already; the button does the same.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // The designed client size, grown where this desktop's font needs more room.
    setFixedSize(sizeHint().expandedTo(QSize(kClientWidth, kClientHeight)));

    FormCreate(settingsPath);
}

void PrintChoiceDialog::FormCreate(const QString &settingsPath) {
    // Each key on its own: a value that is not an integer leaves its box ticked.
    try {
        const app::IniStore store(settingsPath);
        const std::optional<int> doc1 = app::readInt(store, app::keys::PrintDoc1);
        if (doc1 && *doc1 == 0)
            m_checkBox1->setChecked(false);
        const std::optional<int> doc2 = app::readInt(store, app::keys::PrintDoc2);
        if (doc2 && *doc2 == 0)
            m_checkBox2->setChecked(false);
    } catch (...) {
    }
}

bool PrintChoiceDialog::sourceTicked() const {
    return m_checkBox1->isChecked();
}

bool PrintChoiceDialog::targetTicked() const {
    return m_checkBox2->isChecked();
}

int PrintChoiceDialog::exec() {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    m_ok->setFocus();
    return QDialog::exec();
}

} // namespace ui
