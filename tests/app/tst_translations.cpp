// Qt's own texts in Russian: the buttons of every message box and file dialog.

#include "app/translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

// Installs the translation on the running application, then reads the captions off a real button
// box.
class TestTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void standardButtonsInRussian() {
        QVERIFY(app::installQtTranslations(*QCoreApplication::instance()));
        // Built after the translation is installed, since the box takes its captions when its
        // buttons are created.
        QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No |
                                 QDialogButtonBox::Cancel);
        // The '&' marking a shortcut letter is dropped before comparing.
        QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove(u'&'), u"Да");
        QCOMPARE(buttons.button(QDialogButtonBox::No)->text().remove(u'&'), u"Нет");
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Отмена");
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
