/*
 * Builds a modal form from a Layout: optional radio choices, two tick boxes for the panes, and the
 * two closing buttons. The constructor does all the building, so an extra widget or stored
 * settings can only be applied after it. A change of item reaches itemChanged() through the button
 * group's signal, and setItemIndex() also calls it directly. Position and first focus are worked
 * out at show time, from the choices then in force.
 */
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

using namespace Qt::StringLiterals;

namespace ui {

PaneChoiceDialog::PaneChoiceDialog(const Layout &form, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_buttons(new QButtonGroup(this))
    , m_source(new QCheckBox(u"Переводимый текст"_s))
    , m_target(new QCheckBox(u"Переведенный текст"_s))
    , m_ok(new QPushButton(icon("dialog-ok"), u"OK"_s, this))
    , m_cancel(new QPushButton(icon("dialog-cancel"), u"Отмена"_s, this))
    , m_clientSize(form.clientSize) {
    setObjectName(QString::fromLatin1(form.objectName));
    setWindowTitle(QString::fromUtf8(form.caption));
    setModal(true);
    auto *layout = new QVBoxLayout(this);

    // Without items m_radioGroup stays null and m_buttons empty, so checkedId() gives -1.
    if (!form.items.isEmpty()) {
        m_radioGroup = new QGroupBox(QString::fromUtf8(form.radioCaption), this);
        m_radioGroup->setObjectName(u"RadioGroup1"_s);
        auto *radioLayout = new QVBoxLayout(m_radioGroup);
        for (int i = 0; i < form.items.size(); ++i) {
            auto *item = new QRadioButton(form.items[i], m_radioGroup);
            // The id is the item's position in the list, which lets itemIndex() return checkedId()
            // unchanged.
            m_buttons->addButton(item, i);
            radioLayout->addWidget(item);
            m_items.append(item);
        }
        // Checked before the connection is made: a virtual call during construction would not
        // reach a derived class's itemChanged().
        m_items.first()->setChecked(true);
        // The signal comes for the item going off and again for the one coming on, so a move from
        // item 0 to item 2 calls itemChanged() twice.
        connect(m_buttons, &QButtonGroup::idToggled, this, [this](int, bool) { itemChanged(); });
        layout->addWidget(m_radioGroup);
    }

    auto *where = new QGroupBox(QString::fromUtf8(form.panesCaption), this);
    where->setObjectName(u"GroupBox1"_s);
    auto *whereLayout = new QVBoxLayout(where);
    m_source->setObjectName(u"CheckBox1"_s);
    m_target->setObjectName(u"CheckBox2"_s);
    m_source->setChecked(true);
    m_target->setChecked(true);
    // Both boxes were created without a parent; adding them to this layout makes the group box
    // their owner.
    whereLayout->addWidget(m_source);
    whereLayout->addWidget(m_target);
    layout->addWidget(where);

    m_ok->setObjectName(u"BitBtn1"_s);
    m_cancel->setObjectName(u"BitBtn2"_s);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    // The form's client size, or more where the desktop's font needs more room.
    setFixedSize(layout->sizeHint().expandedTo(m_clientSize));
}

// Only for a dialog built with items, as m_items.last() needs an element.
void PaneChoiceDialog::addUnderItems(QWidget *widget) {
    auto *box = static_cast<QVBoxLayout *>(layout());
    box->insertWidget(box->indexOf(m_radioGroup) + 1, widget);
    setTabOrder(m_items.last(), widget);
    setTabOrder(widget, m_source);
    // Each dimension takes the larger value: a hint of 300 by 260 against a client size of 320 by
    // 240 gives 320 by 260.
    setFixedSize(box->sizeHint().expandedTo(m_clientSize));
}

int PaneChoiceDialog::itemIndex() const {
    return m_buttons->checkedId();
}

void PaneChoiceDialog::setItemIndex(int index) {
    // With three items 7 becomes 2 and -5 becomes -1; without items the upper bound is -1 too, so
    // the clearing branch runs.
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
    // Also reports an index that was already selected, where no toggle is sent; an override must
    // therefore bear repeated calls.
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

void PaneChoiceDialog::readSettings(const app::IniStore &store, const app::SettingKey *index,
                                    const app::SettingKey &source, const app::SettingKey &target) {
    // A null index means no choice is read; a stored number out of range is clamped by
    // setItemIndex().
    if (const auto value = index ? app::readInt(store, *index) : std::nullopt)
        setItemIndex(*value);
    // Nothing here ticks a box, so a stored 1 keeps whatever state the box has.
    if (const auto value = app::readInt(store, source); value && *value == 0)
        m_source->setChecked(false);
    if (const auto value = app::readInt(store, target); value && *value == 0)
        m_target->setChecked(false);
}

void PaneChoiceDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Done at each show event, so a dialog dragged elsewhere is centred again when next shown.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The keys act on the choices at once, as in the form: the selected item has the focus;
    // without choices, OK has it.
    if (QAbstractButton *checked = m_buttons->checkedButton())
        checked->setFocus();
    else if (!m_items.isEmpty())
        m_items.first()->setFocus();
    else
        m_ok->setFocus();
}

} // namespace ui
