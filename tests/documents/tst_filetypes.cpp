// The file-type rules of the open and save dialogs: which pane, which format, which
// extension, for the four types and any stray index, and the extension replacement.

#include "documents/filetypes.h"

#include <QTest>

// Checks plain functions from tables of rows: each _data slot fills the columns, and Qt Test then
// runs the slot of the same name once per row. One pair turns a dialog filter index into pane,
// format and extension, the other swaps the extension of a path. No files are touched and the rows
// share no state, so a new case needs just a new row.
class TestFileTypes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filterRules_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("target");
        QTest::addColumn<bool>("txt");
        // Indexes 1 to 4 are the real filters, and of these 1 and 3 mean text. A stray index below
        // 1 answers like filter 2, one above 4 like filter 4, so a stray index never selects text.
        const struct {
            int index;
            bool target, txt;
        } kCases[] = {{1, false, true},  {2, false, false},  {3, true, true},  {4, true, false},
                      {0, false, false}, {-1, false, false}, {5, true, false}, {100, true, false}};
        for (const auto &c : kCases)
            QTest::addRow("%d", c.index) << c.index << c.target << c.txt;
    }
    void filterRules() {
        QFETCH(int, index);
        QFETCH(bool, target);
        QFETCH(bool, txt);
        QCOMPARE(documents::filterMeansTarget(index), target);
        QCOMPARE(documents::filterFormat(index) == documents::Format::Txt, txt);
        QCOMPARE(documents::filterExtension(index), txt ? ".txt" : ".rtf");
        // Filter indexes count from 1 but the list from 0, so index 3 reads entry 2. Stray indexes
        // are kept out because at() requires an entry that exists.
        if (index >= 1 && index <= 4)
            QCOMPARE(
                documents::fileTypeFilters().at(index - 1).endsWith(txt ? "(*.txt)" : "(*.rtf)"),
                true);
    }

    void withExtension_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("replaced") << "/d/report.doc"
                                  << "/d/report.txt";
        QTest::newRow("last dot only") << "/d/archive.tar.gz"
                                       << "/d/archive.tar.txt";
        QTest::newRow("appended") << "/d/name"
                                  << "/d/name.txt";
        // Cutting at the last dot of the whole path would give "/d.txt" here.
        QTest::newRow("dot in the folder only") << "/d.v1/name"
                                                << "/d.v1/name.txt";
        QTest::newRow("ends in a dot") << "/d/name."
                                       << "/d/name.txt";
        QTest::newRow("same extension") << "/d/a.txt"
                                        << "/d/a.txt";
        QTest::newRow("relative") << "a.b"
                                  << "a.txt";
    }
    void withExtension() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(documents::withExtension(path, QStringLiteral(".txt")), expected);
    }
};

QTEST_MAIN(TestFileTypes)
#include "tst_filetypes.moc"
