#include "ui/printerdialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {

// Qt's dialog on CUPS shows the page range whatever the options say (the server could print
// a range); every job here prints all its pages, so the choice is not offered.
class AllPagesPrintDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;
    void setVisible(bool visible) override {
        QPrintDialog::setVisible(visible);
        if (QWidget *range = findChild<QWidget *>(QStringLiteral("gbPrintRange")))
            range->hide();
    }
};

} // namespace

bool StandardPrinterDialogs::choosePrinter(QPrinter &printer, QWidget *parent) {
    AllPagesPrintDialog dialog(&printer, parent);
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
