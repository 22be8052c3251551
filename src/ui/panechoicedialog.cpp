#include "ui/panechoicedialog.h"

#include "app/inistore.h"
#include "app/settings.h"
#include "ui/icons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ui {

PaneChoiceDialog::PaneChoiceDialog(const QString &objectName, const QString &caption,
                                   const QString &radioCaption, const QStringList &items,
                                   QSize clientSize, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_radioGroup(new QGroupBox(radioCaption, this))
    , m_buttons(new QButtonGroup(this))
    , m_source(new QCheckBox(QStringLiteral("Переводимый текст")))
    , m_target(new QCheckBox(QStringLiteral("Переведенный текст")))
    , m_ok(new QPushButton(icon("dialog-ok"), QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(icon("dialog-cancel"), QStringLiteral("Отмена"), this))
    , m_clientSize(clientSize) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);

    m_radioGroup->setObjectName(QStringLiteral("RadioGroup1"));
    auto *radioLayout = new QVBoxLayout(m_radioGroup);
    for (int i = 0; i < items.size(); ++i) {
        auto *item = new QRadioButton(items[i], m_radioGroup);
        m_buttons->addButton(item, i);
        radioLayout->addWidget(item);
        m_items.append(item);
    }
    m_items.value(0)->setChecked(true);
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int, bool) { itemChanged(); });

    auto *where = new QGroupBox(QStringLiteral(" Где произвести изменения? "), this);
    where->setObjectName(QStringLiteral("GroupBox1"));
    auto *whereLayout = new QVBoxLayout(where);
    m_source->setObjectName(QStringLiteral("CheckBox1"));
    m_target->setObjectName(QStringLiteral("CheckBox2"));
    m_source->setChecked(true);
    m_target->setChecked(true);
    whereLayout->addWidget(m_source);
    whereLayout->addWidget(m_target);

    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    m_cancel->setObjectName(QStringLiteral("BitBtn2"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_radioGroup);
    layout->addWidget(where);
    layout->addLayout(buttons);
    // The form's client size, or more where the desktop's font needs more room.
    setFixedSize(layout->sizeHint().expandedTo(clientSize));
}

void PaneChoiceDialog::addUnderItems(QWidget *widget) {
    auto *box = static_cast<QVBoxLayout *>(layout());
    box->insertWidget(box->indexOf(m_radioGroup) + 1, widget);
    setTabOrder(m_items.last(), widget);
    setTabOrder(widget, m_source);
    setFixedSize(box->sizeHint().expandedTo(m_clientSize));
}

int PaneChoiceDialog::itemIndex() const {
    return m_buttons->checkedId();
}

void PaneChoiceDialog::setItemIndex(int index) {
    index = qBound(-1, index, int(m_items.size()) - 1);
    if (index < 0) {
        // An exclusive group never lets its checked button go.
        m_buttons->setExclusive(false);
        for (QRadioButton *item : m_items)
            item->setChecked(false);
        m_buttons->setExclusive(true);
    } else {
        m_items[index]->setChecked(true);
    }
    itemChanged();
}

bool PaneChoiceDialog::sourceChecked() const {
    return m_source->isChecked();
}
bool PaneChoiceDialog::targetChecked() const {
    return m_target->isChecked();
}
void PaneChoiceDialog::setSourceChecked(bool on) {
    m_source->setChecked(on);
}
void PaneChoiceDialog::setTargetChecked(bool on) {
    m_target->setChecked(on);
}

void PaneChoiceDialog::readSettings(const app::IniStore &store, const app::SettingKey &index,
                                    const app::SettingKey &doc1, const app::SettingKey &doc2) {
    if (const auto value = app::readInt(store, index))
        setItemIndex(*value);
    if (const auto value = app::readInt(store, doc1); value && *value == 0)
        m_source->setChecked(false);
    if (const auto value = app::readInt(store, doc2); value && *value == 0)
        m_target->setChecked(false);
}

void PaneChoiceDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The keys act on the choices at once, as in the form: the selected item has the focus.
    if (QAbstractButton *checked = m_buttons->checkedButton())
        checked->setFocus();
    else if (!m_items.isEmpty())
        m_items.first()->setFocus();
}

} // namespace ui
