#include "documents/richclipboard.h"

#include "documents/rtfreader.h"
#include "documents/rtfwriter.h"
#include "documents/textdocument.h"

#include "base/linebreaks.h"

#include <QFont>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace documents {

namespace {

// The names other programs put RTF under, in the order they are tried.
const char *const kRtfTypes[] = {"text/rtf", "application/rtf", "text/richtext"};
const char kHtmlType[] = "text/html";
const char kPlainType[] = "text/plain";

QMimeData *mimeDataFrom(const QTextDocumentFragment &fragment, const QFont &font) {
    TextDocument copy;
    copy.setDefaultFont(font);
    QTextCursor(&copy).insertFragment(fragment);
    auto *data = new QMimeData;
    const QByteArray rtf = writeRtf(copy);
    data->setData(QString::fromLatin1(kRtfTypes[0]), rtf);
    data->setData(QString::fromLatin1(kRtfTypes[1]), rtf);
    data->setHtml(copy.toHtml());
    // Raw text keeps no-break spaces; only the breaks become new lines.
    QString plain = fragment.toRawText();
    for (QChar &c : plain) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    data->setText(plain);
    return data;
}

QByteArray rtfOf(const QMimeData *data) {
    for (const char *type : kRtfTypes) {
        const QString name = QString::fromLatin1(type);
        if (data->hasFormat(name)) {
            const QByteArray bytes = data->data(name);
            if (looksLikeRtf(bytes))
                return bytes;
        }
    }
    return {};
}

} // namespace

QMimeData *mimeDataFor(const QTextDocumentFragment &fragment) {
    return mimeDataFrom(fragment, QFont());
}

QMimeData *mimeDataFor(const QTextCursor &selection) {
    const QFont font = selection.document() ? selection.document()->defaultFont() : QFont();
    return mimeDataFrom(selection.selection(), font);
}

bool canInsert(const QMimeData *data) {
    if (!data)
        return false;
    return !rtfOf(data).isEmpty() || data->hasHtml() || data->hasText();
}

bool insertMimeData(QTextCursor &cursor, const QMimeData *data) {
    if (!data || cursor.isNull())
        return false;
    const QByteArray rtf = rtfOf(data);
    if (!rtf.isEmpty()) {
        TextDocument document;
        if (cursor.document())
            document.setDefaultFont(cursor.document()->defaultFont());
        if (readRtf(rtf, &document)) {
            cursor.insertFragment(QTextDocumentFragment(&document));
            return true;
        }
    }
    if (data->hasHtml()) {
        cursor.insertFragment(QTextDocumentFragment::fromHtml(data->html(), cursor.document()));
        return true;
    }
    if (data->hasText()) {
        // Plain text from other programs may end lines with CR LF or CR; each is one break.
        cursor.insertText(base::normaliseLineBreaks(data->text(), QStringView(u"\u2029")));
        return true;
    }
    return false;
}

} // namespace documents
