#pragma once
// The document every pane, file and conversion uses. Qt 6.4's list marks each of its
// items for relayout, one by one, whenever an item is added or removed, which makes a list
// cost the square of its length (400,000 items: 23 s); its lists do the same bookkeeping
// but mark the items' span in one step, so a list costs what plain paragraphs cost.

#include <QTextDocument>
#include <QTextList>

namespace documents {

class TextList : public QTextList {
    Q_OBJECT
public:
    explicit TextList(QTextDocument *document);

protected:
    void blockInserted(const QTextBlock &block) override;
    void blockRemoved(const QTextBlock &block) override;

private:
    void markItemsDirty();
};

class TextDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit TextDocument(QObject *parent = nullptr);

protected:
    QTextObject *createObject(const QTextFormat &format) override;
};

} // namespace documents
