// The recoding dialog's guess line as a user meets it: it names the direction that would
// repair the ticked panes or says they read right, follows the pane boxes, leaves the
// selected direction alone until clicked, and a click, Space or Enter selects the direction.

#include "common/uitesthelpers.h"
#include "tools/recoding.h"
#include "ui/mainwindow.h"
#include "ui/pane.h"
#include "ui/recodingdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString misread(QString text, tools::Recoding r) {
    tools::recodeText(text, r);
    return text;
}

} // namespace

class TstRecodingHint : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::ProgramDir> m_dir;
    std::unique_ptr<testing::RecordingPrompter> m_prompter;
    std::unique_ptr<ui::MainWindow> m_window;

    void openWindow() {
        m_window = testing::startWindow(m_dir->path(), m_prompter.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    ui::RecodingDialog *dialog() { return m_window->recodingDialog(); }

    // Runs answer(dialog) once F5 has opened the dialog.
    void onF5(std::function<void(ui::RecodingDialog *)> answer) {
        ui::RecodingDialog *d = dialog();
        auto *poll = new QTimer(d);
        poll->setInterval(5);
        connect(poll, &QTimer::timeout, d, [d, answer, poll] {
            if (!d->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            answer(d);
        });
        poll->start();
        QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
        QTest::keyClick(m_window->sourcePane(), Qt::Key_F5);
    }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<testing::ProgramDir>();
        m_prompter = std::make_unique<testing::RecordingPrompter>();
    }
    void cleanup() { m_window.reset(); }

    // The line names the repair but selects nothing by itself; a click selects it and OK
    // repairs the pane with it.
    void clickSelectsTheRepair() {
        openWindow();
        const QString russian = u"Привет, мир! Это текст в кодировке DOS."_s;
        m_window->sourcePane()->setPlainText(misread(russian, tools::Recoding::WinToDos));
        QCOMPARE(dialog()->itemIndex(), 0);
        onF5([](ui::RecodingDialog *d) {
            QCOMPARE(d->guessLine()->text(), u"Похоже, нужно: DOS -> Win"_s);
            QCOMPARE(d->guessLine()->accessibleName(), u"Подходящее направление"_s);
            QCOMPARE(d->guessLine()->accessibleDescription(), d->guessLine()->text());
            QVERIFY(d->guessLine()->isEnabled());
            QCOMPARE(d->itemIndex(), 0); // the remembered direction stays
            QTest::mouseClick(d->guessLine(), Qt::LeftButton);
            QCOMPARE(d->itemIndex(), 2);
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        QTRY_VERIFY(!dialog()->isVisible());
        QCOMPARE(m_window->sourcePane()->document()->toPlainText(), russian);
    }

    // The line judges the ticked panes only and follows the boxes. Tab from the directions
    // reaches it; Space on it selects like a click, and so does Enter, which then leaves
    // the focus on the chosen direction, so a second Enter is OK's.
    void followsTheTickedPanes() {
        openWindow();
        const QString proper = u"Всё в порядке, текст читается."_s;
        const QString koi = u"Этот текст пришёл в KOI8-R"_s;
        m_window->sourcePane()->setPlainText(proper);
        m_window->targetPane()->setPlainText(misread(koi, tools::Recoding::WinToKoi));
        onF5([](ui::RecodingDialog *d) {
            QTest::mouseClick(d->sourceBox(), Qt::LeftButton); // only the target pane
            QCOMPARE(d->guessLine()->text(), u"Похоже, нужно: Koi -> Win"_s);
            QTest::mouseClick(d->targetBox(), Qt::LeftButton); // no pane at all
            QCOMPARE(d->guessLine()->text(), QString());
            QVERIFY(!d->guessLine()->isEnabled());
            QTest::mouseClick(d->sourceBox(), Qt::LeftButton); // only the source pane
            QCOMPARE(d->guessLine()->text(), u"Текст читается без перекодировки"_s);
            QVERIFY(!d->guessLine()->isEnabled());
            QTest::mouseClick(d->sourceBox(), Qt::LeftButton);
            QTest::mouseClick(d->targetBox(), Qt::LeftButton); // the target pane again
            QCOMPARE(d->itemIndex(), 0);

            d->radioGroup()->findChildren<QRadioButton *>().at(0)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), d->guessLine());
            QTest::keyClick(d->guessLine(), Qt::Key_Space);
            QCOMPARE(d->itemIndex(), 4);

            d->setItemIndex(0);
            d->guessLine()->setFocus();
            QTest::keyClick(d->guessLine(), Qt::Key_Return);
            QVERIFY(d->isVisible());
            QCOMPARE(d->itemIndex(), 4);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QTRY_VERIFY(!dialog()->isVisible());
        QCOMPARE(m_window->sourcePane()->document()->toPlainText(), proper);
        QTRY_COMPARE(m_window->targetPane()->document()->toPlainText(), koi);
    }
};

QTEST_MAIN(TstRecodingHint)
#include "tst_recodinghint.moc"
