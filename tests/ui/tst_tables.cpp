// The user table editors and the reset, driven through real widgets: layout, filling,
// OK / Отмена / Очистить by keys and buttons, the Changed flags seen through the files
// written at close, and the reset with its question.

#include "common/uitesthelpers.h"
#include "engine/usertablefiles.h"
#include "engine/usertables.h"
#include "ui/actions.h"
#include "ui/mainwindow.h"
#include "ui/prompter.h"
#include "ui/usertableeditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

using ui::ActionId;
using ui::UserTableEditor;
using Kind = UserTableEditor::Kind;

namespace {

QStringList trDefaults() {
    QStringList out;
    for (int s = 1; s <= engine::UserTables::kTrSize; ++s)
        out.append(engine::UserTables::trDefault(s));
    return out;
}

QStringList rtDefaults() {
    QStringList out;
    for (int s = 1; s <= engine::UserTables::kRtSize; ++s)
        out.append(engine::UserTables::rtDefault(s));
    return out;
}

// Types text as keyboard input; QTest::keyClicks knows only ASCII.
void type(QWidget *widget, const QString &text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

class TestTables : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ProgramDir> m_dir;
    testing::RecordingPrompter m_prompter;
    std::unique_ptr<ui::MainWindow> m_window;

    ui::MainWindow &open() {
        m_window = testing::startWindow(m_dir->path(), &m_prompter);
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("main window not active");
        return *m_window;
    }

    // Closes the window as the user would (saveAtClose writes the table files).
    void close() {
        QSignalSpy closed(m_window.get(), &ui::MainWindow::closed);
        m_window->close();
        QCOMPARE(closed.count(), 1);
        m_window.reset();
    }

    QAction *action(ActionId id) { return m_window->action(id); }

    // The offscreen platform gives the activation back to no window when a dialog
    // closes, and activates a shown one only a little later; a user's desktop does both.
    static bool activate(QWidget *window) {
        window->activateWindow();
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }

    // Opens an editor with its shortcut and hands the shown dialog to the user steps;
    // whatever they leave open is cancelled, so a failed step cannot hang the test.
    void withEditor(Kind kind, const std::function<void(UserTableEditor &)> &steps) {
        UserTableEditor *shown = nullptr;
        // A timer of this scope: it can never fire after the locals it uses are gone.
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [&] {
            shown = qobject_cast<UserTableEditor *>(QApplication::activeModalWidget());
            if (!shown)
                return;
            if (activate(shown))
                steps(*shown);
            if (shown->isVisible())
                shown->reject();
        });
        // Shortcuts reach only the active window.
        QVERIFY(activate(m_window.get()));
        timer.start(0);
        QTest::keyClick(m_window.get(), kind == Kind::Tr ? Qt::Key_F2 : Qt::Key_F3,
                        Qt::AltModifier);
        QVERIFY(shown);
        QCOMPARE(shown->kind(), kind);
    }

    QByteArray trFile() const { return m_dir->read(QString::fromLatin1(engine::kTrFileName)); }
    QByteArray rtFile() const { return m_dir->read(QString::fromLatin1(engine::kRtFileName)); }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<testing::ProgramDir>();
        m_prompter.messages.clear();
        m_prompter.answer = true;
    }
    void cleanup() { m_window.reset(); }

    void layout_data();
    void layout();
    void opensWithTheTable();
    void okStoresExactlyAsTyped();
    void pastedLineBreaksLeftOut();
    void emptyFieldKeepsTheDialogOpen();
    void clearThenOk();
    void cancelAndCloseChangeNothing();
    void resetAnsweredNo();
    void resetAnsweredYes();
    void resetPassesOverAFileItCannotDelete();
    void confirmationDefaultsToYes();
};

void TestTables::layout_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QList<int>>("groupX");
    QTest::addColumn<int>("groupHeight");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("buttonY");
    QTest::addColumn<QList<int>>("buttonX");
    QTest::newRow("TForm2") << int(Kind::Tr) << u" Редактирование таблицы Rus <- Translit"_s
                            << QSize(378, 475) << QList<int>{8, 194} << 433 << 13 << 444
                            << QList<int>{104, 196, 287};
    QTest::newRow("TForm3") << int(Kind::Rt) << u" Редактирование таблицы Rus -> Translit"_s
                            << QSize(560, 411) << QList<int>{8, 192, 376} << 368 << 11 << 379
                            << QList<int>{286, 378, 469};
}

void TestTables::layout() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QList<int>, groupX);
    QFETCH(int, groupHeight);
    QFETCH(int, rows);
    QFETCH(int, buttonY);
    QFETCH(QList<int>, buttonX);
    const bool tr = Kind(kind) == Kind::Tr;
    UserTableEditor editor(Kind(kind), [this]() -> ui::Prompter & { return m_prompter; });
    QCOMPARE(editor.windowTitle(), caption);
    QCOMPARE(editor.minimumSize(), client);
    QCOMPARE(editor.maximumSize(), client);
    QCOMPARE(editor.font().pixelSize(), 11);
    QCOMPARE(editor.size(), tr ? 52 : 66);
    QVERIFY(
        !(editor.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    QList<QWidget *> focusOrder;
    for (int g = 0; g < groupX.size(); ++g) {
        auto *group = editor.findChild<QGroupBox *>(QStringLiteral("GroupBox%1").arg(g + 1));
        QVERIFY(group);
        QCOMPARE(group->geometry(), QRect(groupX[g], 4, 177, groupHeight));
        QVERIFY(group->title().isEmpty());
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < 2; ++column) {
                const int slot = 2 * (g * rows + row) + column + 1;
                QLineEdit *field = editor.field(slot);
                QLabel *label = editor.label(slot);
                QCOMPARE(field->objectName(), QStringLiteral("Edit%1").arg(slot));
                QCOMPARE(label->objectName(), QStringLiteral("Label%1").arg(slot));
                QCOMPARE(field->parentWidget(), group);
                QCOMPARE(field->geometry(), QRect(column ? 112 : 24, 14 + 32 * row, 49, 21));
                QCOMPARE(label->pos(), QPoint(column ? 96 : 8, 16 + 32 * row));
                QCOMPARE(label->height(), 16);
                QCOMPARE(label->font().pixelSize(), 13);
                // The whole letter is visible and does not reach into its field.
                QVERIFY(label->width() >= label->sizeHint().width());
                QVERIFY(label->geometry().right() < field->x());
                // Each label shows the letter of its own slot, and names its field.
                const QString letter = label->text();
                QCOMPARE(letter.size(), 1);
                QCOMPARE(tr ? engine::UserTables::trSlot(letter[0].unicode())
                            : engine::UserTables::rtSlot(letter[0].unicode()),
                         slot);
                QCOMPARE(label->buddy(), field);
                QCOMPARE(field->accessibleName(), letter);
                focusOrder.append(field);
            }
        }
    }
    const char *captions[] = {"OK", "Отмена", "Очистить"};
    const QPushButton *buttons[] = {editor.okButton(), editor.cancelButton(), editor.clearButton()};
    for (int b = 0; b < 3; ++b) {
        QCOMPARE(buttons[b]->objectName(), QStringLiteral("BitBtn%1").arg(b + 1));
        QCOMPARE(buttons[b]->text(), QString::fromUtf8(captions[b]));
        QCOMPARE(buttons[b]->geometry(), QRect(buttonX[b], buttonY, 82, 25));
        QVERIFY(!buttons[b]->icon().isNull());
        focusOrder.append(const_cast<QPushButton *>(buttons[b]));
    }
    QVERIFY(editor.okButton()->isDefault());
    QCOMPARE(editor.label(13)->text(), tr ? u"G"_s : u"Ё"_s);

    // Tab runs row by row through each group box, left to right, then the buttons.
    for (int i = 0; i + 1 < focusOrder.size(); ++i) {
        QWidget *next = focusOrder[i]->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        QCOMPARE(next, focusOrder[i + 1]);
    }
}

void TestTables::opensWithTheTable() {
    open();
    QVERIFY(action(ActionId::EditToCyrillicTable)->isEnabled());
    QVERIFY(action(ActionId::EditToLatinTable)->isEnabled());
    withEditor(Kind::Tr, [](UserTableEditor &e) {
        QCOMPARE(e.entries(), trDefaults());
        QCOMPARE(e.field(engine::UserTables::trSlot(u'V'))->text(), u"В"_s);
        QCOMPARE(e.field(engine::UserTables::trSlot(u'W'))->text(), u"В"_s);
        QCOMPARE(QApplication::focusWidget(), e.field(1));
    });
    withEditor(Kind::Rt, [](UserTableEditor &e) {
        QCOMPARE(e.entries(), rtDefaults());
        QCOMPARE(e.field(engine::UserTables::rtSlot(u'Е'))->text(), u"E"_s);
        QCOMPARE(e.field(engine::UserTables::rtSlot(u'Ё'))->text(), u"E"_s);
    });
    QVERIFY(m_prompter.messages.isEmpty());
}

// A blank, a letter and a blank is an entry of three characters; Enter in a field is OK.
// OK marks the table Changed and enables the reset of the user tables: close writes its file, and
// only its file.
void TestTables::okStoresExactlyAsTyped() {
    open();
    QVERIFY(!action(ActionId::ResetUserTables)->isEnabled());
    withEditor(Kind::Tr, [](UserTableEditor &e) {
        QLineEdit *a = e.field(1);
        a->setFocus();
        a->selectAll();
        QTest::keyClicks(a, " x ");
        QLineEdit *z = e.field(52);
        z->setFocus();
        z->selectAll();
        type(z, u"жж"_s);
        QTest::keyClick(z, Qt::Key_Return);
        QVERIFY(!e.isVisible());
    });
    QCOMPARE(m_window->userTables().tr(1), u" x "_s);
    QCOMPARE(m_window->userTables().tr(52), u"жж"_s);
    QCOMPARE(m_window->userTables().rt(1), u"A"_s);
    QVERIFY(action(ActionId::ResetUserTables)->isEnabled());
    // The stored table is what the next opening shows.
    withEditor(Kind::Tr, [](UserTableEditor &e) { QCOMPARE(e.field(1)->text(), u" x "_s); });
    close();

    QStringList expected = trDefaults();
    expected[0] = u" x "_s;
    expected[51] = u"жж"_s;
    const QByteArray written = trFile();
    QCOMPARE(written, engine::tableFileBytes(expected));
    QCOMPARE(written.size(), 2 + 2 * (expected.join(QString()).size() + 2 * 52));
    QVERIFY(!QFile::exists(m_dir->file(QString::fromLatin1(engine::kRtFileName))));

    // The next start reads it back and offers the reset.
    open();
    QCOMPARE(m_window->userTables().tr(1), u" x "_s);
    QVERIFY(action(ActionId::ResetUserTables)->isEnabled());
    // OK with nothing changed still stores the table: its file is written at close.
    withEditor(Kind::Rt,
               [](UserTableEditor &e) { QTest::mouseClick(e.okButton(), Qt::LeftButton); });
    close();
    QCOMPARE(rtFile().size(), 466);
    QCOMPARE(trFile(), written); // loaded, never stored: left as it was
}

// A line copied with its line break: the break would split the entry into two lines of
// the file, and the next start would refuse the whole file.
void TestTables::pastedLineBreaksLeftOut() {
    open();
    withEditor(Kind::Tr, [](UserTableEditor &e) {
        QLineEdit *j = e.field(engine::UserTables::trSlot(u'J'));
        QApplication::clipboard()->setText(u"Дж\r\n"_s);
        j->setFocus();
        j->selectAll();
        QTest::keyClick(j, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(j->text(), u"Дж"_s);
        QApplication::clipboard()->setText(u"a\nb\rc"_s);
        j->setText(u"<>"_s);
        j->setCursorPosition(1);
        QTest::keyClick(j, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(j->text(), u"<abc>"_s);
        QCOMPARE(j->cursorPosition(), 4);
        QTest::keyClick(j, Qt::Key_Return);
    });
    QCOMPARE(m_window->userTables().tr(engine::UserTables::trSlot(u'J')), u"<abc>"_s);
    close();
    open();
    QCOMPARE(m_window->userTables().tr(engine::UserTables::trSlot(u'J')), u"<abc>"_s);
}

void TestTables::emptyFieldKeepsTheDialogOpen() {
    open();
    withEditor(Kind::Rt, [this](UserTableEditor &e) {
        e.field(1)->setText(u"changed"_s);
        e.field(20)->clear();
        e.field(40)->clear();
        QTest::keyClick(e.field(1), Qt::Key_Return);
        QVERIFY(e.isVisible());
        QCOMPARE(m_prompter.messages.size(), 1);
        QCOMPARE(m_prompter.messages[0].kind, u"error"_s);
        QCOMPARE(m_prompter.messages[0].text, u"Некоторые поля содержат пустые значения."_s);
        QCOMPARE(m_prompter.messages[0].caption, u"Ошибка"_s);
        QCOMPARE(e.field(1)->text(), u"changed"_s);
        QCOMPARE(QApplication::focusWidget(), e.field(20)); // the first empty field
        // Filled in, OK goes through.
        e.field(20)->setText(u"i"_s);
        e.field(40)->setText(u"t"_s);
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
        QVERIFY(!e.isVisible());
    });
    QCOMPARE(m_window->userTables().rt(1), u"changed"_s);
    QCOMPARE(m_window->userTables().rt(20), u"i"_s);
}

void TestTables::clearThenOk() {
    open();
    withEditor(Kind::Tr, [this](UserTableEditor &e) {
        QTest::mouseClick(e.clearButton(), Qt::LeftButton);
        QVERIFY(e.isVisible());
        QCOMPARE(e.entries(), QStringList(52, QString()));
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
        QVERIFY(e.isVisible());
        QCOMPARE(m_prompter.messages.size(), 1);
        QTest::mouseClick(e.cancelButton(), Qt::LeftButton);
        QVERIFY(!e.isVisible());
    });
    QCOMPARE(m_window->userTables().tr(1), u"А"_s);
    QVERIFY(!action(ActionId::ResetUserTables)->isEnabled());
    // Every opening refills all fields.
    withEditor(Kind::Tr, [](UserTableEditor &e) { QCOMPARE(e.entries(), trDefaults()); });
    close();
    QVERIFY(!QFile::exists(m_dir->file(QString::fromLatin1(engine::kTrFileName))));
}

void TestTables::cancelAndCloseChangeNothing() {
    open();
    withEditor(Kind::Rt, [](UserTableEditor &e) {
        e.field(1)->setText(u"typed"_s);
        QTest::keyClick(e.field(1), Qt::Key_Escape);
        QVERIFY(!e.isVisible());
    });
    withEditor(Kind::Rt, [](UserTableEditor &e) {
        QCOMPARE(e.field(1)->text(), u"A"_s);
        e.field(1)->setText(u"typed"_s);
        e.close(); // the title bar's close button
        QVERIFY(!e.isVisible());
    });
    QCOMPARE(m_window->userTables().rt(1), u"A"_s);
    QVERIFY(!action(ActionId::ResetUserTables)->isEnabled());
    QVERIFY(m_prompter.messages.isEmpty());
    close();
    QVERIFY(!QFile::exists(m_dir->file(QString::fromLatin1(engine::kRtFileName))));
}

void TestTables::resetAnsweredNo() {
    QStringList tr = trDefaults();
    tr[0] = u"Я"_s;
    m_dir->write(QString::fromLatin1(engine::kTrFileName), engine::tableFileBytes(tr));
    open();
    QVERIFY(action(ActionId::ResetUserTables)->isEnabled());
    m_prompter.answer = false;
    QVERIFY(activate(m_window.get()));
    QTest::keyClick(m_window.get(), Qt::Key_R, Qt::AltModifier);
    QCOMPARE(m_prompter.messages.size(), 1);
    QCOMPARE(m_prompter.messages[0].kind, u"question"_s);
    QVERIFY(m_prompter.messages[0].text.contains(u"tr_u.dat"_s));
    QVERIFY(m_prompter.messages[0].text.contains(u"rt_u.dat"_s));
    QVERIFY(action(ActionId::ResetUserTables)->isEnabled());
    QCOMPARE(m_window->userTables().tr(1), u"Я"_s);
    QCOMPARE(trFile(), engine::tableFileBytes(tr));
}

void TestTables::resetAnsweredYes() {
    QStringList tr = trDefaults();
    tr[0] = u"Я"_s;
    m_dir->write(QString::fromLatin1(engine::kTrFileName), engine::tableFileBytes(tr));
    QStringList rt = rtDefaults();
    rt[0] = u"4"_s;
    m_dir->write(QString::fromLatin1(engine::kRtFileName), engine::tableFileBytes(rt));
    open();
    action(ActionId::UserTable)->trigger();
    // Stored by an editor too: the reset clears that Changed flag as well.
    withEditor(Kind::Rt,
               [](UserTableEditor &e) { QTest::mouseClick(e.okButton(), Qt::LeftButton); });
    QVERIFY(activate(m_window.get()));
    QTest::keyClick(m_window.get(), Qt::Key_R, Qt::AltModifier);
    QCOMPARE(m_prompter.messages.size(), 1);
    QCOMPARE(m_window->userTables().tr(1), u"А"_s);
    QCOMPARE(m_window->userTables().rt(1), u"A"_s);
    QVERIFY(!QFile::exists(m_dir->file(QString::fromLatin1(engine::kTrFileName))));
    QVERIFY(!QFile::exists(m_dir->file(QString::fromLatin1(engine::kRtFileName))));
    QVERIFY(!action(ActionId::ResetUserTables)->isEnabled());
    QCOMPARE(m_window->tableChoice(), engine::Table::User); // the choice stays
    close();
    QVERIFY(!QFile::exists(m_dir->file(QString::fromLatin1(engine::kTrFileName))));
    QVERIFY(!QFile::exists(m_dir->file(QString::fromLatin1(engine::kRtFileName))));

    // The next start finds no file; editing again brings back only that table's file.
    open();
    QVERIFY(!action(ActionId::ResetUserTables)->isEnabled());
    withEditor(Kind::Tr,
               [](UserTableEditor &e) { QTest::mouseClick(e.okButton(), Qt::LeftButton); });
    QVERIFY(action(ActionId::ResetUserTables)->isEnabled());
    close();
    QCOMPARE(trFile().size(), 326);
    QVERIFY(!QFile::exists(m_dir->file(QString::fromLatin1(engine::kRtFileName))));
}

// A file that cannot be deleted (here a folder of that name) is passed over; the rest of
// the reset still happens.
void TestTables::resetPassesOverAFileItCannotDelete() {
    QVERIFY(QDir(m_dir->path()).mkpath(u"rt_u.dat/inside"_s));
    m_dir->write(QString::fromLatin1(engine::kTrFileName), engine::tableFileBytes(trDefaults()));
    open();
    QVERIFY(action(ActionId::ResetUserTables)->isEnabled());
    withEditor(Kind::Rt,
               [](UserTableEditor &e) { QTest::mouseClick(e.okButton(), Qt::LeftButton); });
    action(ActionId::ResetUserTables)->trigger();
    QVERIFY(!QFile::exists(m_dir->file(QString::fromLatin1(engine::kTrFileName))));
    QVERIFY(QFileInfo(m_dir->file(u"rt_u.dat/inside"_s)).isDir());
    QVERIFY(!action(ActionId::ResetUserTables)->isEnabled());
    close();
    QVERIFY(!QFile::exists(m_dir->file(QString::fromLatin1(engine::kTrFileName))));
}

// The platform's confirmation dialog: Yes is the default button, so Enter answers Yes.
void TestTables::confirmationDefaultsToYes() {
    ui::MessageBoxPrompter prompter;
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = true;
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
        QVERIFY(box->button(QMessageBox::No));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(prompter.confirm(u"Вернуть?"_s, u"Подтверждение"_s));
    QVERIFY(seen);
}

QTEST_MAIN(TestTables)
#include "tst_tables.moc"
