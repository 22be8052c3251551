#pragma once
// An edit block of a document held open for as long as the guard lives: its edits are one
// step of the undo stack and one change signal. It is closed also when the work inside it
// throws, since a block left open would keep the document from ever reporting its changes.

#include <QTextCursor>

namespace engine {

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

} // namespace engine
