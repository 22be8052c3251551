// Opening and saving document files from the window: the file type picks the pane and
// the format, the extension follows the type, messages and the overwrite question, and
// nothing a user has is lost by a failed open or save.

#include "common/testdocuments.h"
#include "common/uitesthelpers.h"
#include "documents/filetypes.h"
#include "documents/rtfreader.h"
#include "engine/textpass.h"
#include "ui/actions.h"
#include "ui/mainwindow.h"
#include "ui/pane.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <memory>
#include <sys/stat.h>

using ui::ActionId;

// Drives the window's Open and Save commands with a fake file chooser and a recording prompter,
// then looks at the panes, the messages and the bytes on disk. A test writes its input files into
// m_dir, and runCommand sets the choice the fake dialog will return and triggers the action. The
// outcome is read back from the window, m_prompter and m_dir. The window works with raw pointers
// to the two fakes, so they are created before it and outlive it. Only realDialog goes through the
// actual QFileDialog.
class TestFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ProgramDir> m_dir;
    std::unique_ptr<testing::RecordingPrompter> m_prompter;
    std::unique_ptr<testing::FakeFileChooser> m_files;
    std::unique_ptr<ui::MainWindow> m_window;

    // Called by init, and once more by the restart test, which gets a second window over the same
    // folder, prompter and chooser.
    void openWindow() {
        m_window = testing::startWindow(m_dir->path(), m_prompter.get(), [&](ui::MainWindow &w) {
            w.setFileChooser(m_files.get());
        });
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // The user picks name (in the program folder) and the type of filterIndex.
    void runCommand(ActionId id, const QString &name, int filterIndex) {
        // The name goes in as the user would type it, with a missing or different extension if the
        // test wants one; fitting it to the type is left to the window. The choice takes effect
        // only while m_files->accept is true.
        m_files->next = {m_dir->file(name), filterIndex};
        m_window->action(id)->trigger();
    }

    // Flattens each message to "kind|caption|text", so that one comparison with a QStringList
    // checks the number of messages, their order and their wording.
    QStringList messages() const {
        QStringList texts;
        for (const auto &message : m_prompter->messages)
            texts.append(message.kind + u'|' + message.caption + u'|' + message.text);
        return texts;
    }

    ui::Pane *source() const { return m_window->sourcePane(); }
    ui::Pane *target() const { return m_window->targetPane(); }

private Q_SLOTS:
    // The fakes must exist before openWindow, which hands their raw pointers to the window. A new
    // folder for each test keeps files written by one test away from the next.
    void init() {
        m_dir = std::make_unique<testing::ProgramDir>();
        m_prompter = std::make_unique<testing::RecordingPrompter>();
        m_files = std::make_unique<testing::FakeFileChooser>();
        engine::setPassSlice({});
        openWindow();
    }
    // The window has to go first: the next init replaces the prompter and the chooser it points
    // to.
    void cleanup() { m_window.reset(); }

    // The type decides pane and format of the load; the content decides RTF or text.
    void openByType_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        // The index counts from 1: TXT and RTF for the source pane are 1 and 2, TXT and RTF for
        // the target pane are 3 and 4.
        QTest::addColumn<int>("filter");
        // The name the window should really read, once the extension has been fitted to the type.
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("intoTarget");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");

        QTest::newRow("TXT type, RTF content: formatted")
            << "a.txt" << testing::kBoldWordRtf << 1 << "a.txt" << false << "plain жирный" << true;
        // An opening brace and an .rtf name are not enough to make the content RTF. The CR LF in
        // the bytes becomes one line break in the pane.
        QTest::newRow("RTF type, plain notes.rtf: plain text")
            << "notes.rtf" << QByteArray("{not rtf}\r\nline") << 2 << "notes.rtf" << false
            << "{not rtf}\nline" << false;
        // Only report.txt is written to disk, so the row passes only if .doc is replaced, not kept
        // or followed by a second extension.
        QTest::newRow("target TXT type, chosen .doc opens .txt")
            << "report.doc" << QByteArray("from txt") << 3 << "report.txt" << true << "from txt"
            << false;
        QTest::newRow("target RTF type, name without extension")
            << "letter" << testing::kBoldWordRtf << 4 << "letter.rtf" << true << "plain жирный"
            << true;
        // An index of 7 loads as 4 does, yet the dialog is offered 7 again next time, since the
        // test compares the remembered index with the one passed in.
        QTest::newRow("index out of the four: target RTF")
            << "x.rtf" << testing::kBoldWordRtf << 7 << "x.rtf" << true << "plain жирный" << true;
    }
    void openByType() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(int, filter);
        QFETCH(QString, opened);
        QFETCH(bool, intoTarget);
        QFETCH(QString, text);
        QFETCH(bool, bold);

        m_dir->write(opened, bytes);
        // Both panes start with text of their own, so a load into the wrong pane, or one that
        // clears the other pane, shows up.
        source()->setPlainText(QStringLiteral("old source"));
        target()->setPlainText(QStringLiteral("old target"));
        runCommand(ActionId::Open, file, filter);

        QVERIFY2(m_prompter->messages.isEmpty(), qPrintable(messages().join(u'\n')));
        ui::Pane *loaded = intoTarget ? target() : source();
        ui::Pane *other = intoTarget ? source() : target();
        QCOMPARE(loaded->document()->toPlainText(), text);
        QCOMPARE(other->toPlainText(),
                 intoTarget ? QStringLiteral("old source") : QStringLiteral("old target"));
        // Looks at the last character, which lies in the bold word of the RTF sample: "plain
        // жирный" has 12 characters, so index 11.
        QCOMPARE(testing::isBoldAt(*loaded->document(), int(text.size()) - 1), bold);
        QCOMPARE(loaded->textCursor().position(), 0);
        // The dialog keeps the adjusted name and the type for next time.
        m_files->accept = false;
        // Cancelled this time, so nothing is loaded; the fake still records in seen what it was
        // offered.
        m_window->action(ActionId::Open)->trigger();
        QCOMPARE(m_files->seen.fileName, m_dir->file(opened));
        QCOMPARE(m_files->seen.filterIndex, filter);
    }

    // A failed open names the file and leaves the pane exactly as it was.
    void failedOpenKeepsPane_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("message");
        // No row creates report.txt. The message has to give the adjusted name, not the chosen
        // report.doc, and without its folder.
        QTest::newRow("missing: names the adjusted name")
            << "report.doc"
            << "Указанный Вами файл \"report.txt\" на диске не существует.";
        QTest::newRow("unreadable: a folder")
            << "folder.txt"
            << "Произошла ошибка при открытии файла \"folder.txt\".";
        // Opening a FIFO would wait for a writer for ever, with the window frozen.
        QTest::newRow("not a regular file: a FIFO without a writer")
            << "fifo.txt"
            << "Произошла ошибка при открытии файла \"fifo.txt\".";
    }
    void failedOpenKeepsPane() {
        QFETCH(QString, chosen);
        QFETCH(QString, message);
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.txt")));
        // The folder and the FIFO are made for every row, although a row opens at most one of
        // them. Zero is mkfifo's success.
        QCOMPARE(
            ::mkfifo(QFile::encodeName(m_dir->file(QStringLiteral("fifo.txt"))).constData(), 0600),
            0);
        // "kept " fills positions 0 to 4 and "bold" 5 to 8, so the check at 6 falls inside the
        // bold word. The caret ends at 9, while a successful open would put it at 0.
        QTextCursor cursor(source()->document());
        cursor.insertText(QStringLiteral("kept "));
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral("bold"), bold);
        source()->setTextCursor(cursor);

        runCommand(ActionId::Open, chosen, 1);

        QCOMPARE(messages(), QStringList(u"error|Ошибка|" + message));
        QCOMPARE(source()->toPlainText(), QStringLiteral("kept bold"));
        QVERIFY(testing::isBoldAt(*source()->document(), 6));
        QCOMPARE(source()->textCursor().position(), 9);
    }

    // A UTF-8 mark over Windows-1251 text: the letters are read, not replaced, the status
    // bar says how the file was read, and a TXT save writes Windows-1251 back.
    void lyingMarkIsDropped() {
        // The mark takes bytes 0 to 2. Byte 3, CF, opens a two-byte UTF-8 sequence, but F0 after
        // it cannot continue one, hence "байт 3" in the status text.
        m_dir->write(QStringLiteral("lie.txt"),
                     QByteArray("\xEF\xBB\xBF\xCF\xF0\xE8\xE2\xE5\xF2\n"));
        runCommand(ActionId::Open, QStringLiteral("lie.txt"), 1);
        QVERIFY2(m_prompter->messages.isEmpty(), qPrintable(messages().join(u'\n')));
        QCOMPARE(source()->toPlainText(), QStringLiteral("Привет\n"));
        QCOMPARE(m_window->statusBar()->currentMessage(),
                 QStringLiteral("Файл прочитан как Windows-1251: метка UTF-8 в его начале не "
                                "подходит к тексту (байт 3 — не UTF-8)"));
        runCommand(ActionId::Save, QStringLiteral("back.txt"), 1);
        QCOMPARE(m_dir->read(QStringLiteral("back.txt")),
                 QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\r\n"));
    }

    // TXT saves write the pane's remembered encoding, CR LF lines, no formatting.
    void savedEncoding() {
        // A hex escape runs on for as long as hex digits follow. П ends \xBF here; a text starting
        // with a digit or a letter from a to f would need a string literal of its own.
        m_dir->write(QStringLiteral("in.txt"), QByteArray("\xEF\xBB\xBFПривет\nмир"));
        runCommand(ActionId::Open, QStringLiteral("in.txt"), 1);
        QCOMPARE(m_window->paneEncoding(1), documents::Encoding::Utf8Bom);

        // The encoding belongs to the pane, not to the file name: it was remembered when in.txt
        // was opened and is used for a file with another name. The type adds the missing .txt.
        runCommand(ActionId::Save, QStringLiteral("out"), 1);
        QCOMPARE(m_dir->read(QStringLiteral("out.txt")), QByteArray("\xEF\xBB\xBFПривет\r\nмир"));

        // After a transliteration the target pane writes the ANSI code page, no mark.
        source()->setPlainText(QStringLiteral("Жук"));
        m_window->action(ActionId::ToLatin)->trigger();
        // The pass may still be running when trigger returns, so saving before it ends could write
        // an unfinished target.
        QTRY_VERIFY(!m_window->passRunning());
        runCommand(ActionId::Save, QStringLiteral("latin.txt"), 3);
        QCOMPARE(m_dir->read(QStringLiteral("latin.txt")), QByteArray("Zhuk"));
        target()->setPlainText(QStringLiteral("Жук"));
        runCommand(ActionId::Save, QStringLiteral("ansi.txt"), 3);
        QCOMPARE(m_dir->read(QStringLiteral("ansi.txt")), QByteArray("\xC6\xF3\xEA"));

        // A character Windows-1251 lacks: UTF-8 with a mark rather than a lost letter.
        target()->setPlainText(QStringLiteral("Жук ☺"));
        // One such character changes the encoding of the whole file: "Жук", written as three
        // Windows-1251 bytes just above, now comes out as UTF-8 too. It happens without a message,
        // as the last check confirms.
        runCommand(ActionId::Save, QStringLiteral("smile.txt"), 3);
        QCOMPARE(m_dir->read(QStringLiteral("smile.txt")), QByteArray("\xEF\xBB\xBFЖук ☺"));
        QVERIFY(m_prompter->messages.isEmpty());
    }

    void saveRtfKeepsFormatting() {
        m_dir->write(QStringLiteral("in.rtf"), testing::kBoldWordRtf);
        runCommand(ActionId::Open, QStringLiteral("in.rtf"), 4);
        const QString text = target()->toPlainText();

        // Only the last extension gives way to the type's: archive.tar.gz becomes archive.tar.rtf,
        // and nothing may appear under the chosen name.
        runCommand(ActionId::Save, QStringLiteral("archive.tar.gz"), 4);
        QVERIFY(!QFileInfo::exists(m_dir->file(QStringLiteral("archive.tar.gz"))));
        const QByteArray saved = m_dir->read(QStringLiteral("archive.tar.rtf"));
        // Reads the saved file back with the program's own reader, so the test depends on text and
        // formatting, not on how the RTF is spelled.
        QTextDocument back;
        QVERIFY(documents::readRtf(saved, &back));
        QCOMPARE(back.toPlainText(), text);
        QVERIFY(testing::isBoldAt(back, int(text.size()) - 1));

        // A TXT save in between changes nothing in the pane; the next RTF save is formatted.
        runCommand(ActionId::Save, QStringLiteral("plain.txt"), 3);
        QCOMPARE(m_dir->read(QStringLiteral("plain.txt")),
                 QByteArray("plain \xE6\xE8\xF0\xED\xFB\xE9"));
        QVERIFY(testing::isBoldAt(*target()->document(), int(text.size()) - 1));
        runCommand(ActionId::Save, QStringLiteral("again.rtf"), 4);
        // Byte for byte the same as the first save, so the RTF written must not depend on the file
        // name or the time.
        QCOMPARE(m_dir->read(QStringLiteral("again.rtf")), saved);
        QVERIFY(m_prompter->messages.isEmpty());
    }

    void overwriteQuestion() {
        m_dir->write(QStringLiteral("old.txt"), "old content");
        source()->setPlainText(QStringLiteral("new"));

        // A refusal must leave the old bytes alone. The question is compared here, before the
        // second save can add another message to the list.
        m_prompter->answer = false;
        runCommand(ActionId::Save, QStringLiteral("old.txt"), 1);
        QCOMPARE(messages(),
                 QStringList(QStringLiteral("question|Подтверждение|Файл \"old.txt\" на диске уже "
                                            "существует.\rПерезаписать его?")));
        QCOMPARE(m_dir->read(QStringLiteral("old.txt")), QByteArray("old content"));

        m_prompter->answer = true;
        runCommand(ActionId::Save, QStringLiteral("old.txt"), 1);
        QCOMPARE(m_dir->read(QStringLiteral("old.txt")), QByteArray("new"));
    }

    void failedSave() {
        source()->setPlainText(QStringLiteral("text"));
        // The folder does not exist and a save must not create it. The message names just the last
        // part of the path.
        runCommand(ActionId::Save, QStringLiteral("missing-folder/out.rtf"), 2);
        QCOMPARE(messages(), QStringList(QStringLiteral(
                                 "error|Ошибка|Произошла ошибка при сохранении информации в "
                                 "файл \"out.rtf\".")));
        QCOMPARE(source()->toPlainText(), QStringLiteral("text"));
    }

    void cancelledDialogsChangeNothing() {
        m_files->accept = false;
        source()->setPlainText(QStringLiteral("text"));
        m_window->action(ActionId::Open)->trigger();
        m_window->action(ActionId::Save)->trigger();
        // One call for each command proves that both dialogs were really asked. The indexes then
        // still have their defaults: RTF of the source for opening, RTF of the target for saving.
        QCOMPARE(m_files->calls, 2);
        QCOMPARE(m_window->openFilterIndex(), 2);
        QCOMPARE(m_window->saveFilterIndex(), 4);
        QVERIFY(m_prompter->messages.isEmpty());
        // Lists every plain file in the program folder, so this also fails if the window itself
        // writes one there before it closes.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
    }

    void filterIndexesSurviveARestart() {
        m_files->accept = false;
        // Sent as key presses, so the shortcuts are tested as well; runCommand triggers the
        // actions directly.
        QTest::keyClick(source(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(m_files->seen.filterIndex, 2); // built-in defaults
        QTest::keyClick(target(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_files->seen.filterIndex, 4);
        QCOMPARE(m_files->calls, 2);

        m_files->accept = true;
        m_dir->write(QStringLiteral("a.txt"), "a");
        // The indexes 3 and 1 differ from the defaults 2 and 4 and from each other, so a lost
        // value or a swap of the two would be noticed after the restart.
        runCommand(ActionId::Open, QStringLiteral("a.txt"), 3);
        runCommand(ActionId::Save, QStringLiteral("b.txt"), 1);
        QSignalSpy closed(m_window.get(), &ui::MainWindow::closed);
        m_window->close();
        QCOMPARE(closed.count(), 1);

        openWindow();
        m_files->accept = false;
        m_window->action(ActionId::Open)->trigger();
        QCOMPARE(m_files->seen.filterIndex, 3);
        m_window->action(ActionId::Save)->trigger();
        QCOMPARE(m_files->seen.filterIndex, 1);
    }

    // The real dialog starts on the stored type and name and reports the user's choice.
    void realDialog() {
        ui::DialogFileChooser chooser;
        const QStringList filters = documents::fileTypeFilters();
        QString shownFilter, shownName;
        // chooseSave blocks in the dialog's own event loop, so the user's part is queued
        // beforehand and runs once that loop is turning. It notes what the dialog shows before
        // changing the selection.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shownFilter = dialog->selectedNameFilter();
            shownName = dialog->selectedFiles().value(0);
            dialog->selectNameFilter(filters.at(3));
            dialog->selectFile(m_dir->file(QStringLiteral("chosen.doc")));
            // QFileDialog makes accept protected, while in QDialog it is public; the call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept(); // as the dialog's own button does
        });
        ui::FileChoice choice{m_dir->file(QStringLiteral("before.txt")), 3};
        QVERIFY(chooser.chooseSave(choice, m_window.get()));
        // FileChoice counts types from 1 and the filter list from 0: index 3 starts the dialog on
        // filters.at(2), and picking filters.at(3) comes back as 4.
        QCOMPARE(shownFilter, filters.at(2));
        QCOMPARE(shownName, m_dir->file(QStringLiteral("before.txt")));
        QCOMPARE(choice.filterIndex, 4);
        // The chooser returns the .doc name untouched even though an RTF type was picked; the
        // extension is changed later, by the window.
        QCOMPARE(choice.fileName, m_dir->file(QStringLiteral("chosen.doc")));
    }
};

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
