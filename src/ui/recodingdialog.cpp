#include "ui/recodingdialog.h"

#include <QPushButton>

namespace ui {

namespace {

QStringList directionItems() {
    QStringList items;
    for (const tools::RecodingInfo &info : tools::kRecodings)
        items.append(QString::fromLatin1(info.caption));
    return items;
}

} // namespace

RecodingDialog::RecodingDialog(QWidget *parent)
    : PaneChoiceDialog(QStringLiteral("Form7"), QStringLiteral(" Перекодировка..."),
                       QStringLiteral(" Направление: "), directionItems(), QSize(198, 257),
                       parent) {
    itemChanged();
}

void RecodingDialog::readSettings(const app::IniStore &store) {
    PaneChoiceDialog::readSettings(store, app::keys::PerekodNapr, app::keys::PerekodDoc1,
                                   app::keys::PerekodDoc2);
}

void RecodingDialog::itemChanged() {
    okButton()->setEnabled(recoding().has_value());
}

} // namespace ui
