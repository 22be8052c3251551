// Copying a whole document without a fragment gives what the fragment gave: the same
// blocks, formats, lists and item numbers.

#include "engine/documentcopy.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString describe(QTextFormat format) {
    format.clearProperty(QTextFormat::ObjectIndex);
    QStringList parts;
    const auto properties = format.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        parts << u"%1=%2"_s.arg(it.key()).arg(QDebug::toString(it.value()));
    return parts.join(u' ');
}

// Everything a copy must keep, block by block; lists by order of appearance.
QStringList describe(const QTextDocument &document) {
    QStringList lines;
    QList<const QTextList *> lists;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        lines << u"block "_s + describe(b.blockFormat()) + u" | mark "_s +
                     describe(b.charFormat()) + u" | state %1"_s.arg(b.userState());
        if (const QTextList *list = b.textList()) {
            if (!lists.contains(list))
                lists.append(list);
            lines << u"  list %1 item %2 of %3: %4"_s.arg(lists.indexOf(list))
                         .arg(list->itemNumber(b))
                         .arg(list->count())
                         .arg(describe(list->format()));
        }
        for (auto it = b.begin(); !it.atEnd(); ++it)
            lines << u"  ["_s + it.fragment().text() + u"] "_s +
                         describe(it.fragment().charFormat());
    }
    return lines;
}

// What the copy replaced: the fragment, with the first block's formats set afterwards.
void copyThroughFragment(const QTextDocument &source, QTextDocument &target) {
    target.clear();
    QTextCursor cursor(&target);
    cursor.insertFragment(QTextDocumentFragment(&source));
    cursor.setPosition(0);
    cursor.setBlockFormat(source.begin().blockFormat());
    cursor.setBlockCharFormat(source.begin().charFormat());
}

// Lists at the start, interleaved with plain and empty paragraphs and continued after
// them, formats of characters, paragraphs and paragraph marks, line breaks, no-break
// spaces and a block's user state.
void fillRich(QTextDocument *document) {
    QTextCursor c(document);
    QTextListFormat roman;
    roman.setStyle(QTextListFormat::ListUpperRoman);
    roman.setNumberPrefix(u"("_s);
    roman.setNumberSuffix(u")"_s);
    roman.setIndent(2);
    QTextList *first = c.createList(roman);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 0, 0));
    c.insertText(u"один "_s);
    c.insertText(u"жирный\u2028после\u00a0разрыва"_s, bold);
    c.block().setUserState(7);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(24);
    QTextCharFormat mark;
    mark.setFontPointSize(18);
    c.insertBlock(centred, mark); // plain, empty, with a mark format
    c.insertBlock(QTextBlockFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    c.createList(bullets);
    c.insertText(u"пункт"_s);
    c.insertBlock();
    QTextCharFormat families;
    families.setFontFamilies(QStringList{u"Arial"_s, u"Liberation Sans"_s});
    c.insertText(u"ещё"_s, families);
    c.insertBlock(QTextBlockFormat());
    c.insertText(u"снова"_s);
    first->add(c.block());
    c.insertBlock(centred);
    c.insertText(u"конец"_s);
}

} // namespace

class TestDocumentCopy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameAsThroughAFragment();
    void longListStaysOneList();
    void tablesGoThroughAFragment();
    void rangesAsThroughAFragment();
};

void TestDocumentCopy::sameAsThroughAFragment() {
    QTextDocument source;
    fillRich(&source);
    QVERIFY(engine::onlyParagraphs(source));
    QTextDocument direct, fragment;
    direct.setPlainText(u"old text"_s);
    engine::copyDocumentContent(source, direct);
    copyThroughFragment(source, fragment);
    const QStringList expected = describe(source);
    // The roman list goes on after the bullets and the plain paragraph.
    QCOMPARE(expected.filter(u"list 0 item 1 of 2"_s).size(), 1);
    QCOMPARE(expected.filter(u"state 7"_s).size(), 1);
    QCOMPARE(describe(direct), describe(fragment));
    QCOMPARE(describe(direct), expected);
}

void TestDocumentCopy::longListStaysOneList() {
    QTextDocument source;
    QTextCursor c(&source);
    c.createList(QTextListFormat::ListDecimal);
    for (int i = 0; i < 1500; ++i) {
        if (i > 0)
            c.insertBlock();
        c.insertText(QString::number(i + 1));
    }
    QTextDocument target;
    engine::copyDocumentContent(source, target);
    QCOMPARE(target.blockCount(), 1500);
    const QTextList *list = target.begin().textList();
    QVERIFY(list);
    QCOMPARE(list->count(), 1500);
    QCOMPARE(target.lastBlock().textList(), list);
    QCOMPARE(list->itemText(target.lastBlock()), u"1500."_s);
}

// A table, or a raw break inside a block, is what only the fragment copies faithfully.
void TestDocumentCopy::tablesGoThroughAFragment() {
    QTextDocument source;
    QTextCursor c(&source);
    c.insertText(u"над"_s);
    c.insertTable(2, 2)->cellAt(1, 1).firstCursorPosition().insertText(u"ячейка"_s);
    QVERIFY(!engine::onlyParagraphs(source));
    QTextDocument direct, fragment;
    engine::copyDocumentContent(source, direct);
    copyThroughFragment(source, fragment);
    QCOMPARE(direct.toRawText(), fragment.toRawText());
    QVERIFY(direct.rootFrame()->childFrames().size() == 1);
}

namespace {

// Documents a range is pasted into, and where: empty; inside a plain paragraph; inside a
// list item; at the start of a document that begins with a list item.
struct Target {
    const char *name;
    void (*fill)(QTextDocument *);
    int position;
};

const Target kTargets[] = {
    {"empty", [](QTextDocument *) {}, 0},
    {"inside a paragraph",
     [](QTextDocument *d) {
         QTextCursor c(d);
         c.insertText(u"abc"_s);
         c.insertBlock();
         c.insertText(u"def"_s);
     },
     5},
    {"inside an item",
     [](QTextDocument *d) {
         QTextCursor c(d);
         c.insertText(u"plain"_s);
         c.insertBlock();
         c.createList(QTextListFormat::ListLowerAlpha);
         c.insertText(u"item"_s);
         c.insertBlock();
         c.insertText(u"next"_s);
     },
     8},
    {"start of an item",
     [](QTextDocument *d) {
         QTextCursor c(d);
         c.createList(QTextListFormat::ListSquare);
         c.insertText(u"item"_s);
     },
     0},
};

} // namespace

// Any range of a document of paragraphs, pasted anywhere, comes out as Qt's fragment of
// that range pasted there: the fragment's document and the paste both copied directly.
void TestDocumentCopy::rangesAsThroughAFragment() {
    QTextDocument source;
    fillRich(&source);
    QList<int> cuts{0, 2};
    for (QTextBlock b = source.begin(); b.isValid(); b = b.next())
        cuts << b.position() + b.length() - 1 << b.position() + b.length() / 2;
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (const Target &t : kTargets) {
        for (int i = 0; i < cuts.size(); ++i) {
            for (int j = i + 1; j < cuts.size(); ++j) {
                const int from = cuts[i], to = cuts[j];
                QTextCursor selection(&source);
                selection.setPosition(from);
                selection.setPosition(to, QTextCursor::KeepAnchor);
                QTextDocument qts, ours, fragment;
                t.fill(&qts);
                t.fill(&ours);
                QTextCursor atQts(&qts), atOurs(&ours);
                atQts.setPosition(t.position);
                atOurs.setPosition(t.position);
                atQts.insertFragment(selection.selection());
                QTextCursor intoFragment(&fragment);
                engine::insertRange(source, from, to, intoFragment);
                atOurs.beginEditBlock();
                engine::insertRange(fragment, 0, fragment.characterCount() - 1, atOurs);
                atOurs.endEditBlock();
                const QByteArray where = QByteArray(t.name) + " [" + QByteArray::number(from) +
                                         ", " + QByteArray::number(to) + ")";
                QVERIFY2(describe(ours) == describe(qts), where);
                QVERIFY2(atOurs.position() == atQts.position(), where);
            }
        }
    }
}

QTEST_MAIN(TestDocumentCopy)
#include "tst_documentcopy.moc"
