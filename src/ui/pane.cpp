#include "ui/pane.h"

#include "documents/richclipboard.h"
#include "ui/paneformat.h"

#include <QMimeData>
#include <QTextCursor>

namespace ui {

Pane::Pane(const QString &objectName, QWidget *parent)
    : QTextEdit(parent) {
    setObjectName(objectName);
    setAcceptRichText(true);
    setTabChangesFocus(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The inactive highlight of some styles is nearly invisible; keep the selection as
    // visible as with focus, so a selection made for a command stays in sight.
    QPalette colors = palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colors.setColor(QPalette::Inactive, role, colors.color(QPalette::Active, role));
    setPalette(colors);
    setPaneWordWrap(this, true);
}

bool Pane::canInsertFromMimeData(const QMimeData *source) const {
    return documents::canInsert(source) || QTextEdit::canInsertFromMimeData(source);
}

void Pane::insertFromMimeData(const QMimeData *source) {
    if (!source || isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    // RTF first (formatting survives between programs), then HTML, then plain text.
    if (documents::insertMimeData(cursor, source)) {
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

QMimeData *Pane::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return QTextEdit::createMimeDataFromSelection();
    return documents::mimeDataFor(cursor);
}

} // namespace ui
