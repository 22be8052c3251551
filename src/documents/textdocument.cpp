#include "documents/textdocument.h"

#include <QTextBlock>
#include <QtGui/private/qtextdocument_p.h>
#include <QtGui/private/qtextobject_p.h>

#include <algorithm>

namespace documents {

namespace {

// The list's items in document order: the block list Qt keeps for every block group (the
// list's private data derives from the group's).
QList<QTextBlock> &itemsOf(QTextList *list) {
    return static_cast<QTextBlockGroupPrivate *>(QObjectPrivate::get(list))->blocks;
}

} // namespace

TextList::TextList(QTextDocument *document)
    : QTextList(document) {}

// Qt inserts at the lower bound by position; an item added after the last one (a file
// being read, Enter at the end of a list) needs no search.
void TextList::blockInserted(const QTextBlock &block) {
    QList<QTextBlock> &items = itemsOf(this);
    if (items.isEmpty() || items.constLast() < block)
        items.append(block);
    else
        items.insert(std::lower_bound(items.begin(), items.end(), block), block);
    markItemsDirty();
}

// Qt removes every entry of the block and deletes the list with its last item. The block
// is still in the document here, so the items around its position are the only candidates.
void TextList::blockRemoved(const QTextBlock &block) {
    QList<QTextBlock> &items = itemsOf(this);
    if (items.size() <= 1) {
        QTextList::blockRemoved(block); // may delete this list
        return;
    }
    const auto range = std::equal_range(items.begin(), items.end(), block);
    const auto kept = std::remove(range.first, range.second, block);
    if (kept != range.second)
        items.erase(kept, range.second);
    else
        items.removeAll(block); // not where its position says: look everywhere, as Qt does
    if (items.isEmpty())
        QTextList::blockRemoved(block); // deletes this list
    else
        markItemsDirty();
}

// The document widens its pending change to the hull of the ranges it is told about, so
// one range from the first item's start to the last item's end has the effect of telling
// it every item's range in turn.
void TextList::markItemsDirty() {
    const QList<QTextBlock> &items = itemsOf(this);
    if (items.isEmpty())
        return;
    const int from = items.constFirst().position();
    const QTextBlock &last = items.constLast();
    QTextDocumentPrivate::get(document())
        ->documentChange(from, last.position() + last.length() - from);
}

TextDocument::TextDocument(QObject *parent)
    : QTextDocument(parent) {}

QTextObject *TextDocument::createObject(const QTextFormat &format) {
    if (format.isListFormat())
        return new TextList(this);
    return QTextDocument::createObject(format);
}

} // namespace documents
