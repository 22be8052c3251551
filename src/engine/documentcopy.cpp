#include "engine/documentcopy.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>

#include <algorithm>

namespace engine {

namespace {

// One edit for the whole copy, closed also when an allocation fails halfway: a block left
// open would keep the document from ever reporting its changes.
class EditBlock {
public:
    explicit EditBlock(QTextCursor &cursor)
        : m_cursor(cursor) {
        m_cursor.beginEditBlock();
    }
    ~EditBlock() { m_cursor.endEditBlock(); }
    EditBlock(const EditBlock &) = delete;
    EditBlock &operator=(const EditBlock &) = delete;

private:
    QTextCursor &m_cursor;
};

// Characters that QTextCursor::insertText turns into paragraph or frame breaks; a block
// never holds them when it was filled through a cursor, but a copy must not change them.
bool breaksBlock(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == u'\xFDD0' ||
           c == u'\xFDD1';
}

} // namespace

bool onlyParagraphs(const QTextDocument &document) {
    if (!document.rootFrame()->childFrames().isEmpty())
        return false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.objectType() != QTextFormat::NoObject || format.objectIndex() != -1)
                return false;
            const QString text = fragment.text();
            if (std::any_of(text.begin(), text.end(), breaksBlock))
                return false;
        }
    }
    return true;
}

namespace {

void copyThroughFragment(const QTextDocument &source, QTextDocument &target) {
    QTextCursor cursor(&target);
    const EditBlock edit(cursor);
    cursor.insertFragment(QTextDocumentFragment(&source));
    // Inserting a fragment merges its first block into the target's empty first block.
    cursor.setPosition(0);
    cursor.setBlockFormat(source.begin().blockFormat());
    cursor.setBlockCharFormat(source.begin().charFormat());
}

} // namespace

void copyDocumentContent(const QTextDocument &source, QTextDocument &target) {
    target.clear();
    if (!onlyParagraphs(source)) {
        copyThroughFragment(source, target);
        return;
    }
    QTextCursor cursor(&target);
    const EditBlock edit(cursor);
    QHash<const QTextList *, QTextList *> lists; // source's list -> target's
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        const QTextList *list = block.textList();
        QTextList *into = list ? lists.value(list) : nullptr;
        QTextBlockFormat format = block.blockFormat();
        if (into)
            format.setObjectIndex(into->objectIndex());
        else
            format.clearProperty(QTextFormat::ObjectIndex);
        if (block == source.begin()) {
            cursor.setBlockFormat(format);
            cursor.setBlockCharFormat(block.charFormat());
        } else {
            cursor.insertBlock(format, block.charFormat());
        }
        if (list && !into)
            lists.insert(list, cursor.createList(list->format()));
        if (block.userState() != -1)
            cursor.block().setUserState(block.userState());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                cursor.insertText(fragment.text(), fragment.charFormat());
        }
    }
}

} // namespace engine
