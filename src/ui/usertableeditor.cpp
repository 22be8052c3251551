/*
 * Builds a grid of one-letter labels and entry fields from a layout table, one table row for each
 * kind of editor. A single running slot number ties everything together: it picks the letter,
 * names the widgets, and is the position in m_fields, so entries go in and come out in the order
 * of the layout's letters. The caller fills the fields with setEntries, runs the dialog and reads
 * entries after it is accepted. OK goes through acceptEntries, which refuses while a field is
 * empty; Отмена rejects at once.
 */
#include "ui/usertableeditor.h"

#include "ui/icons.h"
#include "ui/paneformat.h"
#include "ui/prompter.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QValidator>
#include <limits>
#include <string_view>

namespace ui {

namespace {

// Fixed geometry of one editor, in pixels. Group positions are relative to the dialog, and the
// constructor reads only the first "groups" elements of groupX.
struct EditorLayout {
    const char *objectName;
    const char *caption;
    std::u16string_view letters; // one per slot, in slot order
    int clientWidth, clientHeight;
    int groups;
    int groupX[3];
    int groupHeight;
    int rows; // per group box, each a capital and its small letter
    int buttonY;
    int buttonX[3]; // OK, Отмена, Очистить
};

// The constructor picks by position, 0 for Kind::Tr and 1 for Kind::Rt, so the order must stay.
// The first layout has two group boxes, and its third groupX is never read.
constexpr EditorLayout kLayouts[] = {
    {"Form2",
     " Редактирование таблицы Rus <- Translit",
     u"AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz",
     378,
     475,
     2,
     {8, 194, 0},
     433,
     13,
     444,
     {104, 196, 287}},
    {"Form3",
     " Редактирование таблицы Rus -> Translit",
     u"АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя",
     560,
     411,
     3,
     {8, 192, 376},
     368,
     11,
     379,
     {286, 378, 469}},
};
// Two letters a row, so 2 * 2 boxes * 13 rows = 52. The constructor indexes the letters without a
// bounds check, and a shorter string would be read past its end.
static_assert(kLayouts[0].letters.size() == std::size_t(2 * 2 * 13), "52 Latin letters");
static_assert(kLayouts[1].letters.size() == std::size_t(2 * 3 * 11), "66 Cyrillic letters");

// Within a group box, row r: capital label and field, then small label and field.
constexpr int kLabelX[2] = {8, 96};
constexpr int kFieldX[2] = {24, 112};
constexpr int kLabelTop = 16;
constexpr int kFieldTop = 14;
// The rows must fit the box: in the 13-row layout the last field starts at 14 + 32 * 12 = 398 and
// ends at 419, inside the height of 433.
constexpr int kRowStep = 32;
constexpr int kLabelHeight = 16;
constexpr int kFieldWidth = 49;
constexpr int kFieldHeight = 21;
constexpr int kGroupWidth = 177;
constexpr int kButtonWidth = 82;
constexpr int kButtonHeight = 25;
constexpr int kDialogFontPixels = 11; // 8 points
constexpr int kLetterFontPixels = 13; // 10 points

const char kEmptyFieldText[] = "Некоторые поля содержат пустые значения.";
const char kErrorCaption[] = "Ошибка";

struct ButtonDef {
    const char *name, *caption, *themeIcon;
    QStyle::StandardPixmap styleIcon; // when the theme has no such picture
};
// The order is shared with buttonX in the layouts and with okButton, cancelButton and clearButton,
// which return elements 0, 1 and 2.
const ButtonDef kButtons[3] = {
    {"BitBtn1", "OK", "dialog-ok", QStyle::SP_DialogOkButton},
    {"BitBtn2", "Отмена", "dialog-cancel", QStyle::SP_DialogCancelButton},
    {"BitBtn3", "Очистить", "edit-clear", QStyle::SP_DialogResetButton},
};

// QLineEdit keeps the line breaks of pasted text, and a table file holds one entry a
// line: an entry with a break would split into two lines and the whole file would be
// refused at the next start. The breaks are taken out as the text comes in.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Edits the input in place and accepts whatever is left, so a paste is cleaned rather than
    // refused. With "a", LF, "b" and the cursor at 3, the text becomes "ab" and the cursor 2.
    State validate(QString &input, int &pos) const override {
        qsizetype kept = 0;
        int newPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            if (c == u'\r' || c == u'\n') {
                // Compared with the old cursor, because i counts positions in the text before
                // anything is removed; only breaks in front of the cursor shift it.
                if (i < pos)
                    --newPos;
                continue;
            }
            // kept never runs ahead of i, so no character is overwritten before it has been read.
            input[kept++] = c;
        }
        input.truncate(kept);
        pos = newPos;
        return Acceptable;
    }
};

// Sized in pixels like the geometry, so a different screen DPI does not make the text outgrow its
// fixed fields.
QFont sansFont(int pixels) {
    QFont font(QString::fromLatin1(kProgramFontFamily));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

UserTableEditor::UserTableEditor(Kind kind, std::function<Prompter &()> prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_kind(kind)
    , m_prompter(std::move(prompter)) {
    const EditorLayout &layout = kLayouts[kind == Kind::Tr ? 0 : 1];
    setObjectName(QString::fromLatin1(layout.objectName));
    setWindowTitle(QString::fromUtf8(layout.caption));
    setWindowIcon(programIcon());
    setModal(true);
    setFont(sansFont(kDialogFontPixels));
    setFixedSize(layout.clientWidth, layout.clientHeight);

    const QFont letterFont = sansFont(kLetterFontPixels);
    // The validator holds no state, so one object serves all the fields; the dialog owns it.
    auto *oneLine = new OneLineValidator(this);
    QWidget *previous = nullptr;
    int slot = 0;
    for (int g = 0; g < layout.groups; ++g) {
        auto *group = new QGroupBox(this);
        group->setObjectName(QStringLiteral("GroupBox%1").arg(g + 1));
        group->setGeometry(layout.groupX[g], 4, kGroupWidth, layout.groupHeight);
        for (int row = 0; row < layout.rows; ++row) {
            for (int column = 0; column < 2; ++column) {
                // The letter is read with the slot counted from 0, and the names use it after the
                // increment: "A" is letters[0] but Label1 and Edit1. field() and label() take the
                // same numbers, from 1.
                const QString letter(QChar(layout.letters[std::size_t(slot)]));
                ++slot;
                auto *label = new QLabel(letter, group);
                label->setObjectName(QStringLiteral("Label%1").arg(slot));
                label->setFont(letterFont);
                label->setGeometry(kLabelX[column], kLabelTop + kRowStep * row,
                                   label->sizeHint().width(), kLabelHeight);
                auto *field = new QLineEdit(group);
                field->setObjectName(QStringLiteral("Edit%1").arg(slot));
                field->setGeometry(kFieldX[column], kFieldTop + kRowStep * row, kFieldWidth,
                                   kFieldHeight);
                // No length limit: QLineEdit would cut an entry at 32767 characters.
                field->setMaxLength(std::numeric_limits<int>::max());
                field->setValidator(oneLine);
                // A screen reader names the field by its letter.
                label->setBuddy(field);
                field->setAccessibleName(letter);
                if (previous)
                    setTabOrder(previous, field);
                // Chains the Tab order through capital and small letter, down the rows, on to the
                // next box and finally to the buttons.
                previous = field;
                m_labels.append(label);
                m_fields.append(field);
            }
        }
    }

    for (int b = 0; b < 3; ++b) {
        const ButtonDef &def = kButtons[b];
        QIcon picture = icon(def.themeIcon);
        if (picture.isNull())
            picture = style()->standardIcon(def.styleIcon);
        auto *button = new QPushButton(picture, QString::fromUtf8(def.caption), this);
        button->setObjectName(QString::fromLatin1(def.name));
        button->setGeometry(layout.buttonX[b], layout.buttonY, kButtonWidth, kButtonHeight);
        setTabOrder(previous, button);
        previous = button;
        m_buttons[b] = button;
    }
    // Enter in a field therefore presses OK.
    okButton()->setDefault(true);
    connect(okButton(), &QPushButton::clicked, this, &UserTableEditor::acceptEntries);
    connect(cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(clearButton(), &QPushButton::clicked, this, &UserTableEditor::clearFields);
}

// value() gives an empty string past the end of the list: 50 entries for 52 fields leave the last
// two blank, and OK will then refuse. Surplus entries are ignored.
void UserTableEditor::setEntries(const QStringList &entries) {
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setText(entries.value(i));
}

QStringList UserTableEditor::entries() const {
    QStringList out;
    for (const QLineEdit *field : m_fields)
        out.append(field->text());
    return out;
}

void UserTableEditor::acceptEntries() {
    // Stops at the first empty field in slot order, so there is one message however many are
    // missing. A field holding only a space counts as filled.
    for (QLineEdit *field : m_fields) {
        if (field->text().isEmpty()) {
            // m_prompter must hold a callable, since calling an empty std::function throws.
            m_prompter().error(QString::fromUtf8(kEmptyFieldText),
                               QString::fromUtf8(kErrorCaption));
            // Straight to the field to fill.
            field->setFocus();
            return;
        }
    }
    accept();
}

// OK pressed right after this is refused at the first field.
void UserTableEditor::clearFields() {
    for (QLineEdit *field : m_fields)
        field->clear();
}

void UserTableEditor::showEvent(QShowEvent *event) {
    // Centred on the desktop, not on the main window.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // move() places the window's frame, not its client area, so it is the frame that gets
        // centred.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // Set at each showing, or a dialog shown again would keep the focus where it was last. Both
    // layouts have slots, so first() always finds a field.
    m_fields.first()->setFocus();
    QDialog::showEvent(event);
}

} // namespace ui
