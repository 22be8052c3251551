#include "documents/plaintext.h"

#include <QTextBlock>
#include <QTextDocument>

namespace documents {

QString documentPlainText(const QTextDocument &document, QStringView lineBreak) {
    QString out;
    out.reserve(document.characterCount() + document.characterCount() / 16);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            out += lineBreak;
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
