// Files and text dropped on the panes: a file loads into the pane it is dropped on as
// "Открыть" loads it (format by content, encoding, messages, a failed load keeps the
// pane), only the first of several files; dropped text and rich text go in as a paste.

#include "common/testdocuments.h"
#include "common/uitesthelpers.h"
#include "engine/textpass.h"
#include "ui/mainwindow.h"
#include "ui/pane.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <memory>

namespace {

// Drags data over the pane and drops it, as a file manager or another program would;
// true when the pane took the drop. Takes the data.
bool dropOn(ui::Pane *pane, QMimeData *dropped) {
    const std::unique_ptr<QMimeData> owned(dropped);
    QMimeData *data = owned.get();
    QWidget *viewport = pane->viewport();
    const QPoint at(5, 5);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(at), actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

QMimeData *files(const QStringList &paths) {
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

} // namespace

class TestDrop : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ProgramDir> m_dir;
    std::unique_ptr<testing::RecordingPrompter> m_prompter;
    std::unique_ptr<ui::MainWindow> m_window;

    ui::Pane *pane(int number) const {
        return number == 2 ? m_window->targetPane() : m_window->sourcePane();
    }

    // "kept bold" with the second word bold and the caret at its end.
    void fill(ui::Pane *into) {
        QTextCursor cursor(into->document());
        cursor.insertText(QStringLiteral("kept "));
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral("bold"), bold);
        into->setTextCursor(cursor);
    }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<testing::ProgramDir>();
        m_prompter = std::make_unique<testing::RecordingPrompter>();
        engine::setPassSlice({});
        m_window = testing::startWindow(m_dir->path(), m_prompter.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void fileLoadsIntoItsPane_data() {
        QTest::addColumn<int>("on");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("boldAt6");
        QTest::addColumn<documents::Encoding>("encoding");
        QTest::newRow("RTF on the target, whatever its name")
            << 2 << "styled.txt" << testing::kBoldWordRtf << "plain жирный" << true
            << documents::Encoding::Ansi;
        QTest::newRow("UTF-8 text on the source")
            << 1 << "notes.rtf" << QStringLiteral("Привет\r\nмир").toUtf8() << "Привет\nмир"
            << false << documents::Encoding::Utf8;
    }
    void fileLoadsIntoItsPane() {
        QFETCH(int, on);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, boldAt6);
        m_dir->write(name, bytes);
        fill(pane(3 - on));
        fill(pane(on));

        QVERIFY(dropOn(pane(on), files({m_dir->file(name)})));

        QCOMPARE(pane(on)->toPlainText(), text);
        QCOMPARE(testing::isBoldAt(*pane(on)->document(), 6), boldAt6);
        QCOMPARE(pane(on)->textCursor().position(), 0);
        QTEST(m_window->paneEncoding(on), "encoding");
        QCOMPARE(pane(3 - on)->toPlainText(), QStringLiteral("kept bold")); // the other pane
        QVERIFY(m_prompter->messages.isEmpty());
    }

    void firstOfSeveralFiles() {
        m_dir->write("a.txt", "first");
        m_dir->write("b.txt", "second");
        QVERIFY(dropOn(pane(1), files({m_dir->file("a.txt"), m_dir->file("b.txt")})));
        QCOMPARE(pane(1)->toPlainText(), QStringLiteral("first"));
    }

    // A file that cannot be read gives the open message and leaves the pane as it was.
    void failedLoadKeepsPane() {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.txt")));
        fill(pane(1));
        dropOn(pane(1), files({m_dir->file("folder.txt")}));
        QCOMPARE(m_prompter->messages.size(), 1);
        QCOMPARE(m_prompter->messages[0].text,
                 QStringLiteral("Произошла ошибка при открытии файла \"folder.txt\"."));
        QCOMPARE(m_prompter->messages[0].caption, QStringLiteral("Ошибка"));
        QCOMPARE(pane(1)->toPlainText(), QStringLiteral("kept bold"));
        QVERIFY(testing::isBoldAt(*pane(1)->document(), 6));
    }

    // A pane that takes no input (a pass is running) takes no file either.
    void readOnlyPaneRefusesFiles() {
        m_dir->write("a.txt", "new");
        fill(pane(1));
        pane(1)->setReadOnly(true);
        QVERIFY(!dropOn(pane(1), files({m_dir->file("a.txt")})));
        QCOMPARE(pane(1)->toPlainText(), QStringLiteral("kept bold"));
    }

    // Text and rich text from another program go in where they are dropped, as a paste.
    void textIsInsertedAsAPaste() {
        auto *plain = new QMimeData;
        plain->setText(QStringLiteral("простой"));
        QVERIFY(dropOn(pane(1), plain));
        QCOMPARE(pane(1)->toPlainText(), QStringLiteral("простой"));

        auto *rich = new QMimeData;
        rich->setData(QStringLiteral("text/rtf"), testing::kBoldWordRtf);
        QVERIFY(dropOn(pane(2), rich));
        QCOMPARE(pane(2)->toPlainText(), QStringLiteral("plain жирный"));
        QVERIFY(testing::isBoldAt(*pane(2)->document(), 6));
        QVERIFY(m_prompter->messages.isEmpty());
    }
};

QTEST_MAIN(TestDrop)
#include "tst_drop.moc"
