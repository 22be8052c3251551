#include "ui/recodingdialog.h"

#include "tools/recodingguess.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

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

const QString kReadsRight = QStringLiteral("Текст читается без перекодировки");

QString repairText(tools::Recoding recoding) {
    return QStringLiteral("Похоже, нужно: ") + caption(recoding);
}

} // namespace

RecodingDialog::RecodingDialog(QWidget *parent)
    : PaneChoiceDialog({"Form7", " Перекодировка...", " Направление: ", directionItems(),
                        kChangePanes, QSize(198, 257)},
                       parent)
    , m_guessLine(new QPushButton(this)) {
    m_guessLine->setObjectName(QStringLiteral("GuessLine"));
    m_guessLine->setAccessibleName(QStringLiteral("Подходящее направление"));
    m_guessLine->setFlat(true);
    connect(m_guessLine, &QPushButton::clicked, this, &RecodingDialog::takeGuess);
    connect(sourceBox(), &QCheckBox::toggled, this, &RecodingDialog::updateGuess);
    connect(targetBox(), &QCheckBox::toggled, this, &RecodingDialog::updateGuess);

    // As wide as its longest text, so the fixed-size form never cuts it.
    QStringList texts{kReadsRight};
    for (const tools::RecodingInfo &info : tools::kRecodings)
        texts.append(repairText(info.id));
    int width = 0;
    for (const QString &text : texts) {
        m_guessLine->setText(text);
        width = std::max(width, m_guessLine->sizeHint().width());
    }
    m_guessLine->setMinimumWidth(width);
    m_guessLine->setText(QString());
    m_guessLine->setEnabled(false);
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

void RecodingDialog::updateGuess() {
    const bool source = sourceChecked(), target = targetChecked();
    tools::RecodingGuess guess;
    if (m_paneText && (source || target))
        guess = tools::guessRecoding(m_paneText(source, target));
    m_guess = guess.repair;
    const QString text = m_guess ? repairText(*m_guess) : guess.judged ? kReadsRight : QString();
    m_guessLine->setText(text);
    // The name says what the line is; a screen reader reads the answer from here.
    m_guessLine->setAccessibleDescription(text);
    // A line with nothing to select takes no focus and no click.
    m_guessLine->setEnabled(m_guess.has_value());
}

void RecodingDialog::takeGuess() {
    if (!m_guess)
        return;
    setItemIndex(static_cast<int>(*m_guess));
    // The chosen direction takes the focus, so the next Enter is OK's.
    const QList<QAbstractButton *> items = radioGroup()->findChildren<QAbstractButton *>();
    if (QAbstractButton *item = items.value(static_cast<int>(*m_guess)))
        item->setFocus();
}

} // namespace ui
