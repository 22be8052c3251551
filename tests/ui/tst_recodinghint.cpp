// The recoding dialog's guess line as a user meets it: it names the direction that would
// repair each ticked pane or says they read right, follows the pane boxes, leaves the
// selected direction alone until clicked, and a click or Enter selects the direction.

#include "common/uitesthelpers.h"
#include "tools/recoding.h"
#include "ui/mainwindow.h"
#include "ui/pane.h"
#include "ui/recodingdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString misread(QString text, tools::Recoding r) {
    tools::recodeText(text, r);
    return text;
}

// The contrast ratio of two colours as the accessibility guidelines define it.
double contrast(const QColor &a, const QColor &b) {
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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

    // The line names the repair but selects nothing by itself; a click on the direction
    // selects it and OK repairs the pane with it. A screen reader reads the line as text.
    void clickSelectsTheRepair() {
        openWindow();
        const QString russian = u"Привет, мир! Это текст в кодировке DOS."_s;
        m_window->sourcePane()->setPlainText(misread(russian, tools::Recoding::WinToDos));
        QCOMPARE(dialog()->itemIndex(), 0);
        onF5([](ui::RecodingDialog *d) {
            const QString lead = u"Похоже, нужно: "_s;
            QCOMPARE(d->guessText(), lead + u"DOS -> Win"_s);
            QCOMPARE(d->guessLine()->accessibleName(), d->guessText());
            QCOMPARE(d->itemIndex(), 0); // the remembered direction stays
            // On the direction's caption, right after the lead.
            const QFontMetrics metrics(d->guessLine()->font());
            const QPoint onLink(d->guessLine()->contentsRect().left() +
                                    metrics.horizontalAdvance(lead) + metrics.averageCharWidth(),
                                metrics.height() / 2);
            QTest::mouseClick(d->guessLine(), Qt::LeftButton, {}, onLink);
            QCOMPARE(d->itemIndex(), 2);
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        QTRY_VERIFY(!dialog()->isVisible());
        QCOMPARE(m_window->sourcePane()->document()->toPlainText(), russian);
    }

    // Each ticked pane is judged on its own, and the line follows the boxes. A pane that
    // reads right beside one that needs a repair is named, and taking the repair leaves
    // it out. Tab from the directions reaches the direction on the line, Enter takes it
    // and leaves the focus on the chosen direction, so a second Enter is OK's.
    void judgesEachTickedPane() {
        openWindow();
        const QString proper = u"Всё в порядке, текст читается."_s;
        const QString koi = u"Этот текст пришёл в KOI8-R"_s;
        m_window->sourcePane()->setPlainText(proper);
        m_window->targetPane()->setPlainText(misread(koi, tools::Recoding::WinToKoi));
        onF5([](ui::RecodingDialog *d) {
            const QString both =
                u"Переводимый текст: без перекодировки\nПереведенный текст: Koi -> Win"_s;
            QCOMPARE(d->guessText(), both);
            QTest::mouseClick(d->sourceBox(), Qt::LeftButton); // only the target pane
            QCOMPARE(d->guessText(), u"Похоже, нужно: Koi -> Win"_s);
            QTest::mouseClick(d->targetBox(), Qt::LeftButton); // no pane at all
            QCOMPARE(d->guessText(), QString());
            QTest::mouseClick(d->sourceBox(), Qt::LeftButton); // only the source pane
            QCOMPARE(d->guessText(), u"Текст читается без перекодировки"_s);
            QCOMPARE(d->guessLine()->accessibleName(), d->guessText());
            QTest::mouseClick(d->targetBox(), Qt::LeftButton); // both again
            QCOMPARE(d->guessText(), both);
            QCOMPARE(d->itemIndex(), 0);

            QTRY_COMPARE(QApplication::activeWindow(), d); // keys go to the active window
            d->radioGroup()->findChildren<QRadioButton *>().at(0)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), d->guessLine());
            QTest::keyClick(d->guessLine(), Qt::Key_Return);
            QVERIFY(d->isVisible());
            QCOMPARE(d->itemIndex(), 4);
            QVERIFY(!d->sourceChecked()); // it reads right: Koi -> Win would spoil it
            QVERIFY(d->targetChecked());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QTRY_VERIFY(!dialog()->isVisible());
        QCOMPARE(m_window->sourcePane()->document()->toPlainText(), proper);
        QTRY_COMPARE(m_window->targetPane()->document()->toPlainText(), koi);
    }

    // Panes that need different directions each get theirs, and Tab reaches the second.
    void differentDirections() {
        openWindow();
        const QString dos = u"Этот текст пришёл из DOS"_s;
        const QString koi = u"Этот текст пришёл в KOI8-R"_s;
        m_window->sourcePane()->setPlainText(misread(dos, tools::Recoding::WinToDos));
        m_window->targetPane()->setPlainText(misread(koi, tools::Recoding::WinToKoi));
        onF5([](ui::RecodingDialog *d) {
            QCOMPARE(d->guessText(),
                     u"Переводимый текст: DOS -> Win\nПереведенный текст: Koi -> Win"_s);
            QTRY_COMPARE(QApplication::activeWindow(), d); // keys go to the active window
            d->radioGroup()->findChildren<QRadioButton *>().at(0)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), d->guessLine());
            QTest::keyClick(d->guessLine(), Qt::Key_Return);
            QCOMPARE(d->itemIndex(), 4);
            QVERIFY(!d->sourceChecked());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QTRY_VERIFY(!dialog()->isVisible());
        QCOMPARE(m_window->targetPane()->document()->toPlainText(), koi);
    }

    // The line is drawn in the normal text colour and its direction in the link colour,
    // both at a contrast of 4.5:1 or more against the dialog.
    void readableContrast() {
        openWindow();
        const QPalette palette = dialog()->guessLine()->palette();
        const QColor back = palette.color(QPalette::Active, QPalette::Window);
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Link}) {
            const double ratio = contrast(palette.color(QPalette::Active, role), back);
            QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
        }
        QVERIFY(dialog()->guessLine()->isEnabled());
    }
};

QTEST_MAIN(TstRecodingHint)
#include "tst_recodinghint.moc"
