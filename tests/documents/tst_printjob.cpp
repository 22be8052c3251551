// Print job titles and the file names of the jobs of one print to a file.

#include "documents/printjob.h"

#include <QTest>

// Checks two text functions: the name each numbered job of a print to file gets, and the title
// built from a time and a locale. The time and both locales are fixed in the test, so the results
// depend neither on the clock nor on the system settings.
class TestPrintJob : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numberedOutputNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first job keeps the name") << "/p/out.pdf" << 1 << "/p/out.pdf";
        QTest::newRow("extension") << "/p/out.pdf" << 2 << "/p/out (2).pdf";
        QTest::newRow("last dot only") << "/p/a.b.ps" << 2 << "/p/a.b (2).ps";
        QTest::newRow("no extension") << "/p/out" << 2 << "/p/out (2)";
        QTest::newRow("dot in a folder") << "/p.d/out" << 2 << "/p.d/out (2)";
        // A dot that begins the name starts no extension; splitting there would give "/p/
        // (2).pdf".
        QTest::newRow("name begins with a dot") << "/p/.pdf" << 2 << "/p/.pdf (2)";
        QTest::newRow("Cyrillic name") << "/p/текст.pdf" << 2 << "/p/текст (2).pdf";
    }
    void numberedOutputNames() {
        QFETCH(QString, name);
        QFETCH(int, number);
        QTEST(documents::numberedOutputName(name, number), "expected");
    }

    void jobTitleFollowsLocale() {
        // Day and month differ, so a swapped order shows: 04.03 in Russian, 3/4 in American
        // English.
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
        QCOMPARE(documents::printJobTitle(when, QLocale(QLocale::Russian, QLocale::Russia)),
                 QStringLiteral("Vorkel - 04.03.2026 05:06:07 UTC"));
        const QString us =
            documents::printJobTitle(when, QLocale(QLocale::English, QLocale::UnitedStates));
        // The start alone is compared, as the AM marker and the space before it come from Qt's
        // locale data.
        QVERIFY2(us.startsWith(QStringLiteral("Vorkel - 3/4/26 5:06:07")), qPrintable(us));
    }
};

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
