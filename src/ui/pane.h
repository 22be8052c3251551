#pragma once
// A text pane (RichEdit1, RichEdit2): a QTextEdit whose clipboard traffic carries rich
// text, whose selection stays visible without focus, and whose menu is the pane menu.

#include <QTextEdit>

namespace ui {

class Pane : public QTextEdit {
    Q_OBJECT
public:
    explicit Pane(const QString &objectName, QWidget *parent = nullptr);

    // Inserts at the caret, replacing the selection, as a paste from the clipboard would.
    void insertMimeData(const QMimeData *source) { insertFromMimeData(source); }

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
};

} // namespace ui
