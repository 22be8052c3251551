#include "ui/printerdialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

bool StandardPrinterDialogs::choosePrinter(QPrinter &printer, QWidget *parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

bool StandardPrinterDialogs::choosePageSetup(QPrinter &printer, QWidget *parent) {
    QPageSetupDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PageSetupDialog1"));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ui
