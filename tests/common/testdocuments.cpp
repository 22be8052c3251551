/*
 * Builds and inspects QTextDocument objects through Qt's block and cursor interfaces, with no
 * widget involved.
 */
#include "common/testdocuments.h"

#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace testing {

QTextDocument *paneDocument(QObject *parent) {
    auto *document = new QTextDocument(parent);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(10);
    document->setDefaultFont(font);
    return document;
}

QString blockText(const QTextDocument &document) {
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines.join(u'\n');
}

// For position 6 the cursor goes to 7, just behind the character asked about. The document is not
// const because QTextCursor needs one it can edit.
QTextCharFormat formatAt(QTextDocument &document, int position) {
    QTextCursor cursor(&document);
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

} // namespace testing
