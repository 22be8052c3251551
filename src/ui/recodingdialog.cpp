#include "ui/recodingdialog.h"

#include "tools/recodingguess.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>

namespace ui {

namespace {

QString caption(tools::Recoding recoding) {
    return QString::fromLatin1(tools::kRecodings[static_cast<int>(recoding)].caption);
}

QStringList directionItems() {
    QStringList items;
    for (const tools::RecodingInfo &info : tools::kRecodings)
        items.append(caption(info.id));
    return items;
}

// The line: rich text whose directions are links. Tab into it lands on its first direction
// (Shift+Tab on its last), so Enter takes that one rather than OK.
class GuessLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void focusInEvent(QFocusEvent *event) override {
        QLabel::focusInEvent(event);
        if (event->reason() == Qt::TabFocusReason)
            focusNextPrevChild(true);
        else if (event->reason() == Qt::BacktabFocusReason)
            focusNextPrevChild(false);
    }
};

const QString kReadsRight = QStringLiteral("Текст читается без перекодировки");
const QString kPaneNames[] = {QStringLiteral("Переводимый текст"),
                              QStringLiteral("Переведенный текст")};

// A direction as a link: underlined in the palette's link colour, so it shows it can be
// clicked, and reached by Tab and taken by Enter.
QString link(tools::Recoding recoding) {
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(static_cast<int>(recoding))
        .arg(caption(recoding).toHtmlEscaped());
}

QString repairText(tools::Recoding recoding) {
    return QStringLiteral("Похоже, нужно: ") + link(recoding);
}

// One pane's line when the ticked panes need different things.
QString paneText(int pane, std::optional<tools::Recoding> repair) {
    return kPaneNames[pane] + QStringLiteral(": ") +
           (repair ? link(*repair) : QStringLiteral("без перекодировки"));
}

} // namespace

RecodingDialog::RecodingDialog(QWidget *parent)
    : PaneChoiceDialog({"Form7", " Перекодировка...", " Направление: ", directionItems(),
                        kChangePanes, QSize(198, 257)},
                       parent)
    , m_guessLine(new GuessLabel(this)) {
    m_guessLine->setObjectName(QStringLiteral("GuessLine"));
    // Normal text in the normal colour (the disabled one was far too pale to read); a
    // screen reader reads the line as a label by its text.
    m_guessLine->setTextFormat(Qt::RichText);
    m_guessLine->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                         Qt::LinksAccessibleByKeyboard);
    m_guessLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(m_guessLine, &QLabel::linkActivated, this,
            [this](const QString &href) { takeGuess(static_cast<tools::Recoding>(href.toInt())); });
    connect(sourceBox(), &QCheckBox::toggled, this, &RecodingDialog::updateGuess);
    connect(targetBox(), &QCheckBox::toggled, this, &RecodingDialog::updateGuess);

    // As wide and as tall as its longest text, so the fixed-size form never cuts it.
    QStringList texts{kReadsRight};
    for (const tools::RecodingInfo &info : tools::kRecodings) {
        texts.append(repairText(info.id));
        texts.append(paneText(0, info.id) + QStringLiteral("<br>") + paneText(1, std::nullopt));
        texts.append(paneText(0, std::nullopt) + QStringLiteral("<br>") + paneText(1, info.id));
    }
    QSize room;
    for (const QString &text : texts) {
        m_guessLine->setText(text);
        room = room.expandedTo(m_guessLine->sizeHint());
    }
    m_guessLine->setMinimumSize(room);
    m_guessLine->setText(QString());
    addUnderItems(m_guessLine);
    itemChanged();
}

void RecodingDialog::readSettings(const app::IniStore &store) {
    PaneChoiceDialog::readSettings(store, &app::keys::RecodingDirection, app::keys::RecodingSource,
                                   app::keys::RecodingTarget);
}

void RecodingDialog::itemChanged() {
    okButton()->setEnabled(recoding().has_value());
}

void RecodingDialog::showEvent(QShowEvent *event) {
    updateGuess();
    PaneChoiceDialog::showEvent(event);
}

QString RecodingDialog::guessText() const {
    QTextDocument plain;
    plain.setHtml(m_guessLine->text());
    return plain.toPlainText();
}

void RecodingDialog::updateGuess() {
    const std::array<bool, 2> ticked = {sourceChecked(), targetChecked()};
    std::array<tools::RecodingGuess, 2> guesses;
    for (int pane = 0; pane < 2; ++pane) {
        if (m_paneText && ticked[pane])
            guesses[pane] = tools::guessRecoding(m_paneText(pane == 0, pane == 1));
        m_repairs[pane] = guesses[pane].repair;
    }
    // A pane with nothing to judge agrees with any answer; two judged panes that need
    // different things are named one per line.
    QString text;
    if (guesses[0].judged && guesses[1].judged && m_repairs[0] != m_repairs[1]) {
        text = paneText(0, m_repairs[0]) + QStringLiteral("<br>") + paneText(1, m_repairs[1]);
    } else if (const auto repair = m_repairs[0] ? m_repairs[0] : m_repairs[1]) {
        text = repairText(*repair);
    } else if (guesses[0].judged || guesses[1].judged) {
        text = kReadsRight;
    }
    m_guessLine->setText(text);
    m_guessLine->setAccessibleName(guessText());
}

void RecodingDialog::takeGuess(tools::Recoding recoding) {
    // A ticked pane the direction would change but does not repair (it reads right, needs
    // another direction, or is text of another language) is left out of the recoding.
    for (int pane = 0; pane < 2; ++pane) {
        QCheckBox *box = pane == 0 ? sourceBox() : targetBox();
        if (!box->isChecked() || m_repairs[pane] == recoding || !m_paneText)
            continue;
        const QString text = m_paneText(pane == 0, pane == 1);
        QString changed = text;
        tools::recodeText(changed, recoding);
        if (changed != text)
            box->setChecked(false);
    }
    setItemIndex(static_cast<int>(recoding));
    // The chosen direction takes the focus, so the next Enter is OK's.
    const QList<QAbstractButton *> items = radioGroup()->findChildren<QAbstractButton *>();
    if (QAbstractButton *item = items.value(static_cast<int>(recoding)))
        item->setFocus();
}

} // namespace ui
