// Numbered lists in a pane: the panes' own lists keep Qt's numbering and tell the view
// what changed exactly as Qt's lists do, through typing, deleting, undo and redo; long
// lists stay one list through a paste and a copy pass.

#include "common/uitesthelpers.h"
#include "documents/richclipboard.h"
#include "documents/rtfwriter.h"
#include "documents/textdocument.h"
#include "engine/textpass.h"
#include "ui/actions.h"
#include "ui/mainwindow.h"
#include "ui/pane.h"
#include "ui/paneformat.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every block with its list, its item number and the list's length; lists are named by
// their order of appearance.
QStringList describe(const QTextDocument &document) {
    QStringList lines;
    QList<const QTextList *> lists;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        QString line = b.text();
        if (const QTextList *list = b.textList()) {
            if (!lists.contains(list))
                lists.append(list);
            line += u" | list %1 item %2 of %3 indent %4"_s.arg(lists.indexOf(list))
                        .arg(list->itemNumber(b))
                        .arg(list->count())
                        .arg(list->format().indent());
        }
        lines << line;
    }
    return lines;
}

// Each list's items, in document order, are numbered 0, 1, 2... and the list counts them.
bool numberedInOrder(const QTextDocument &document) {
    QHash<const QTextList *, int> seen;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (const QTextList *list = b.textList()) {
            if (list->itemNumber(b) != seen[list]++)
                return false;
        }
    }
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        if (it.key()->count() != it.value())
            return false;
    }
    return true;
}

// "before", six numbered items, "after".
void fill(QTextDocument *document) {
    QTextCursor c(document);
    c.insertText(u"before"_s);
    c.insertBlock();
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListDecimal);
    c.createList(format);
    for (int i = 1; i <= 6; ++i) {
        if (i > 1)
            c.insertBlock();
        c.insertText(u"item %1"_s.arg(i));
    }
    c.insertBlock(QTextBlockFormat());
    c.insertText(u"after"_s);
    document->clearUndoRedoStacks();
}

void placeCaret(QTextEdit *pane, int block, int offset, int toBlock = -1, int toOffset = 0) {
    QTextCursor c(pane->document());
    c.setPosition(pane->document()->findBlockByNumber(block).position() + offset);
    if (toBlock >= 0)
        c.setPosition(pane->document()->findBlockByNumber(toBlock).position() + toOffset,
                      QTextCursor::KeepAnchor);
    pane->setTextCursor(c);
}

void key(QTextEdit *pane, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(pane, k, modifiers);
}

struct EditCase {
    const char *name;
    std::function<void(QTextEdit *)> edit;
};

const EditCase kEdits[] = {
    {"Enter inside an item",
     [](QTextEdit *p) {
         placeCaret(p, 3, 3);
         key(p, Qt::Key_Return);
         QTest::keyClicks(p, "x");
     }},
    {"Enter after the last item",
     [](QTextEdit *p) {
         placeCaret(p, 6, 6);
         key(p, Qt::Key_Return);
         QTest::keyClicks(p, "new");
     }},
    {"Enter twice ends the list",
     [](QTextEdit *p) {
         placeCaret(p, 6, 6);
         key(p, Qt::Key_Return);
         key(p, Qt::Key_Return);
     }},
    {"Backspace at an item's start, twice",
     [](QTextEdit *p) {
         placeCaret(p, 4, 0);
         key(p, Qt::Key_Backspace);
         key(p, Qt::Key_Backspace);
     }},
    {"Delete across items",
     [](QTextEdit *p) {
         placeCaret(p, 2, 3, 5, 2);
         key(p, Qt::Key_Delete);
     }},
    {"Delete the whole list",
     [](QTextEdit *p) {
         placeCaret(p, 0, 6, 7, 0);
         key(p, Qt::Key_Delete);
     }},
    {"Tab indents an item into a list of its own",
     [](QTextEdit *p) {
         placeCaret(p, 3, 0);
         key(p, Qt::Key_Tab);
         placeCaret(p, 1, 0);
         key(p, Qt::Key_Tab);
     }},
    {"Enter in the middle, then at the start",
     [](QTextEdit *p) {
         placeCaret(p, 2, 4);
         key(p, Qt::Key_Return);
         placeCaret(p, 1, 0);
         key(p, Qt::Key_Return);
         QTest::keyClicks(p, "first");
     }},
};

} // namespace

class TestLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editingKeepsQtNumbering_data();
    void editingKeepsQtNumbering();
    void pasteKeepsOneList();
    void copyPassKeepsOneList();
};

void TestLists::editingKeepsQtNumbering_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kEdits)); ++i)
        QTest::newRow(kEdits[i].name) << i;
}

// The same keys in a pane of ours and in one with Qt's own lists: the same blocks, items
// and numbers, and the same changes reported to the view, after the edit, after undoing
// it step by step and after redoing it.
void TestLists::editingKeepsQtNumbering() {
    QFETCH(int, index);
    ui::Pane ours(u"RichEdit1"_s);
    ui::Pane qts(u"Reference"_s);
    ours.setDocument(ui::newPaneDocument(&ours));
    qts.setDocument(new QTextDocument(&qts));
    QVERIFY(qobject_cast<documents::TextDocument *>(ours.document()));
    QList<QList<int>> changes[2];
    int side = 0;
    for (ui::Pane *pane : {&ours, &qts}) {
        pane->resize(300, 400);
        pane->show();
        fill(pane->document());
        connect(pane->document(), &QTextDocument::contentsChange, this,
                [&changes, side](int from, int removed, int added) {
                    changes[side].append({from, removed, added});
                });
        ++side;
    }
    QVERIFY(QTest::qWaitForWindowExposed(&ours));
    auto check = [&](const char *stage) {
        QCOMPARE(describe(*ours.document()), describe(*qts.document()));
        QVERIFY2(numberedInOrder(*ours.document()), stage);
        QCOMPARE(changes[0], changes[1]);
    };

    for (ui::Pane *pane : {&ours, &qts})
        kEdits[index].edit(pane);
    check("edited");
    if (QTest::currentTestFailed())
        return;
    while (ours.document()->isUndoAvailable()) {
        key(&ours, Qt::Key_Z, Qt::ControlModifier);
        key(&qts, Qt::Key_Z, Qt::ControlModifier);
        check("undone");
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(!qts.document()->isUndoAvailable());
    QCOMPARE(ours.toPlainText(),
             u"before\nitem 1\nitem 2\nitem 3\nitem 4\nitem 5\nitem 6\nafter"_s);
    while (ours.document()->isRedoAvailable()) {
        ours.redo();
        qts.redo();
        check("redone");
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(!qts.document()->isRedoAvailable());
}

namespace {

// A pane document holding "before" and a numbered list of `items` items.
QByteArray numberedListRtf(int items) {
    documents::TextDocument document;
    QTextCursor c(&document);
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListDecimal);
    c.createList(format);
    for (int i = 1; i <= items; ++i) {
        if (i > 1)
            c.insertBlock();
        c.insertText(u"пункт %1"_s.arg(i));
    }
    return documents::writeRtf(document);
}

struct Window {
    testing::ProgramDir dir;
    testing::RecordingPrompter prompter;
    std::unique_ptr<ui::MainWindow> started = testing::startWindow(dir.path(), &prompter);
    ui::MainWindow &window = *started;
};

// The only list of a document, checked item by item.
void checkOneList(const QTextDocument &document, int items, const QString &lastText) {
    QCOMPARE(document.blockCount(), items);
    const QTextList *list = document.begin().textList();
    QVERIFY(list);
    QCOMPARE(list->count(), items);
    QVERIFY(numberedInOrder(document));
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        QCOMPARE(b.textList(), list);
    QCOMPARE(document.lastBlock().text(), lastText);
    QCOMPARE(list->itemText(document.lastBlock()), u"%1."_s.arg(items));
}

} // namespace

// Pasted RTF lands in the pane as one list, numbered on past the old split at 1000.
void TestLists::pasteKeepsOneList() {
    constexpr int kItems = 2500;
    Window w;
    auto *data = new QMimeData;
    data->setData(u"text/rtf"_s, numberedListRtf(kItems));
    QApplication::clipboard()->setMimeData(data);
    w.window.action(ui::ActionId::PasteSource)->trigger();
    checkOneList(*w.window.sourcePane()->document(), kItems, u"пункт 2500"_s);
}

// F3 copies the source pane's long list into the target pane as one list, transliterated.
void TestLists::copyPassKeepsOneList() {
    constexpr int kItems = 3000;
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    ui::Pane *source = w.window.sourcePane();
    auto *data = new QMimeData;
    data->setData(u"text/rtf"_s, numberedListRtf(kItems));
    source->insertMimeData(data);
    delete data;
    QTest::keyClick(source, Qt::Key_F3);
    QVERIFY(!w.window.passRunning());
    const QTextDocument &target = *w.window.targetPane()->document();
    QVERIFY(qobject_cast<const documents::TextDocument *>(&target));
    checkOneList(target, kItems, u"punkt 3000"_s);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(target.begin().textList()->format().style(), QTextListFormat::ListDecimal);
}

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
