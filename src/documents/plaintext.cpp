#include "documents/plaintext.h"

#include "documents/listmarkers.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace documents {

QString documentPlainText(const QTextDocument &document, QStringView lineBreak) {
    QString out;
    out.reserve(document.characterCount() + document.characterCount() / 16);
    // Item numbers counted on the way: QTextList::itemNumber looks each block up in
    // the whole list, which is quadratic over a long one.
    QHash<const QTextList *, int> numbers;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            out += lineBreak;
        if (const QTextList *list = block.textList()) {
            out += listItemMarker(list->format(), ++numbers[list]);
            out += u' ';
        }
        // Raw text keeps no-break spaces; a line separator inside the paragraph is a
        // break of its own.
        const QString text = block.text();
        for (QChar c : text) {
            if (c == QChar::LineSeparator)
                out += lineBreak;
            else
                out += c;
        }
    }
    return out;
}

} // namespace documents
