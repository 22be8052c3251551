#pragma once
// The print and page setup dialogs go through PrinterDialogs, so tests can choose a
// printer (a PDF file) or paper without driving the modal dialogs.

class QPrinter;
class QWidget;

namespace ui {

class PrinterDialogs {
public:
    virtual ~PrinterDialogs() = default;
    // Both set the printer's printer and settings when confirmed; false when cancelled.
    virtual bool choosePrinter(QPrinter &printer, QWidget *parent) = 0;
    virtual bool choosePageSetup(QPrinter &printer, QWidget *parent) = 0;
};

// QPrintDialog with collation and print to file offered and no page range or selection;
// QPageSetupDialog with its default options.
class StandardPrinterDialogs : public PrinterDialogs {
public:
    bool choosePrinter(QPrinter &printer, QWidget *parent) override;
    bool choosePageSetup(QPrinter &printer, QWidget *parent) override;
};

} // namespace ui
