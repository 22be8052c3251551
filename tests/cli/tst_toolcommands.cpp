// The converter's text tool commands as a user runs them: upper, lower, recode FROM-TO
// over text and RTF (formatting kept), count over several inputs, detect and recode auto.

#include "common/converterrun.h"
#include "documents/documentfile.h"
#include "tools/documentvolume.h"
#include "tools/recoding.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using Result = testing::ConverterResult;

// The input bytes stand in for standard input; tests that name files leave them empty.
Result convert(const QStringList &arguments, const QByteArray &input = {}) {
    return testing::runConverter(arguments, input);
}

using testing::u8;

const QString kRussian = u"Программа подскажет, какая перекодировка исправит этот текст."_s;

// The text that recoding by name repairs: kRussian taken the other way.
QString misread(const char *name) {
    // "win-dos" splits into "win" and "dos" and is looked up as "dos-win". The lookup result is
    // dereferenced unchecked, so name must be FROM-TO with a known reverse direction.
    const QList<QByteArray> ends = QByteArray(name).split('-');
    QString text = kRussian;
    tools::recodeText(text, *tools::recodingFromName(QString::fromLatin1(ends[1] + '-' + ends[0])));
    return text;
}

// Reports failure as a bool because QVERIFY can only leave the function it stands in, so the test
// slot has to do the checking. QFile's destructor closes and flushes the file on return, before
// the converter is run on it.
bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Qt Test runs the private slots in order of declaration. A slot with a _data partner runs once
// per row of that table, and the column names there must match the QFETCH variables.
class TstToolCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textCommands_data();
    void textCommands();
    void rtfKeepsFormatting();
    void badRecoding();
    void count();
    void countBreaksAsWindow_data();
    void countBreaksAsWindow();
    void detect();
    void recodeAuto();
};

void TstToolCommands::textCommands_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    // CR LF in the input comes out as a single LF.
    QTest::newRow("upper") << QStringList{"upper"} << u8(u"ёжик Hi\r\nмир") << u8(u"ЁЖИК HI\nМИР");
    QTest::newRow("lower") << QStringList{"lower"} << u8(u"ЁЖИК HI") << u8(u"ёжик hi");
    // Each letter's byte in the TO code page is read back in the FROM one: П is 0x8F in DOS, and
    // 0x8F in Windows-1251 is Џ.
    QTest::newRow("win-dos") << QStringList{"recode", "win-dos"} << u8(u"Привет") << u8(u"ЏаЁўҐв");
    // The direction's name is matched in any case, and a character outside the Cyrillic code pages
    // passes through unchanged.
    QTest::newRow("koi-win") << QStringList{"recode", "KOI-WIN"} << u8(u"рТЙЧЕФ 中")
                             << u8(u"Привет 中");
    // Windows-1251 in, Windows-1251 out: the recoded bytes themselves.
    QTest::newRow("win-koi bytes") << QStringList{"recode", "win-koi", "--encoding", "cp1251"}
                                   << QByteArray("\xcf\xf0\xe8") << QByteArray("\xf0\xd2\xc9");
}

void TstToolCommands::textCommands() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    const Result r = convert(arguments, in);
    // Checked first, so that a failing run shows the converter's own message rather than just an
    // exit code.
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, out);
}

void TstToolCommands::rtfKeepsFormatting() {
    // One word split over a bold run (При) and a plain run (вет), so a command has to change text
    // on both sides of a format boundary.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Arial;}}"
                           "\\f0 {\\b \\'cf\\'f0\\'e8}\\'e2\\'e5\\'f2\\par}";
    const Result upper = convert({"upper"}, rtf);
    QCOMPARE(upper.exitCode, 0);
    QVERIFY(upper.out.startsWith("{\\rtf1"));
    // The RTF may spell its letters as escapes, so the result is read back through copy as plain
    // text; trimming drops the line end of the paragraph.
    const Result text = convert({"copy", "--format", "txt"}, upper.out);
    QCOMPARE(text.out.trimmed(), u8(u"ПРИВЕТ"));
    QVERIFY2(upper.out.contains("\\b"), upper.out.constData());

    const Result recoded = convert({"recode", "win-dos", "--format", "txt"}, rtf);
    QCOMPARE(recoded.out.trimmed(), u8(u"ЏаЁўҐв"));
}

void TstToolCommands::badRecoding() {
    const Result missing = convert({"recode"}, "x");
    // Bad arguments exit with 2, unlike an unreadable input, which exits with 1.
    QCOMPARE(missing.exitCode, 2);
    QVERIFY(missing.err.contains("win-dos|win-koi|dos-win|dos-koi|koi-win|koi-dos"));
    const Result wrong = convert({"recode", "win-utf"}, "x");
    QCOMPARE(wrong.exitCode, 2);
    QVERIFY(wrong.err.contains("win-utf"));
}

void TstToolCommands::count() {
    QTemporaryDir dir;
    const QString text = dir.filePath("a.txt"), rtf = dir.filePath("b.rtf");
    QFile t(text);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("abc\r\nde\tf");
    // Closing flushes the text to disk before the converter opens it.
    t.close();
    QFile r(rtf);
    QVERIFY(r.open(QIODevice::WriteOnly));
    r.write("{\\rtf1\\ansi{\\b ab}\\par c\\line d}");
    r.close();
    // The missing file comes last; the two good ones must still be counted and printed, though the
    // exit code becomes 1.
    const Result both = convert({"count", text, rtf, dir.filePath("missing.txt")});
    QCOMPARE(both.exitCode, 1);
    // The numbers are printable characters and total, where each line break adds two to the total
    // only. The text has 6 letters, a tab and one break: 6 + 1 + 2 = 9. The RTF has 4 letters, and
    // \par and \line are a break each: 4 + 2 * 2 = 8.
    QCOMPARE(both.out, ("6 9 " + text + "\n4 8 " + rtf + "\n").toLocal8Bit());
    QVERIFY(both.err.contains("missing.txt"));

    const Result piped = convert({"count"}, u8(u"Щука\n"));
    QCOMPARE(piped.exitCode, 0);
    // A lone LF also counts as two: 4 + 2 = 6. Piped input has no path to print.
    QCOMPARE(piped.out, QByteArray("4 6\n"));
}

// count and the window's volume message agree on what ends a line: the same bytes, counted
// by the converter and in a pane that opened them.
void TstToolCommands::countBreaksAsWindow_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("counted");
    QTest::newRow("paragraph separator") << u8(u"a\u2029b") << QByteArray("2 4");
    // QTextDocument uses U+FDD0 and U+FDD1 internally as frame boundaries, so in a pane they act
    // as breaks, not as characters.
    QTest::newRow("frame start mark") << u8(u"a\uFDD0b") << QByteArray("2 4");
    QTest::newRow("frame end mark") << u8(u"a\uFDD1b") << QByteArray("2 4");
    QTest::newRow("line separator") << u8(u"a\u2028b") << QByteArray("2 4");
    QTest::newRow("CR LF, CR, LF") << QByteArray("a\r\nb\rc\nd") << QByteArray("4 10");
    // Read as CR, CR LF, LF: three breaks, so 0 printable and 3 * 2 = 6 in total.
    QTest::newRow("CR LF cut by nothing") << QByteArray("\r\r\n\n") << QByteArray("0 6");
    QTest::newRow("separators in a row") << u8(u"\u2029\u2029x\u2029") << QByteArray("1 7");
}

void TstToolCommands::countBreaksAsWindow() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, counted);
    QTextDocument pane;
    QVERIFY(documents::loadDocumentBytes(bytes, &pane, nullptr));
    const tools::Volume volume = tools::countVolume(pane);
    // Both sides are held to the same literal, so a failure here points at the document count and
    // one below at the command.
    QCOMPARE(QByteArray::number(volume.printable) + ' ' + QByteArray::number(volume.total),
             counted);
    const Result r = convert({"count"}, bytes);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, counted + '\n');
}

// Every answer, one line per input in order, by file (text in UTF-8 or Windows-1251, RTF
// through its document text) and from standard input; a missing file fails the run after
// the others are judged.
void TstToolCommands::detect() {
    QTemporaryDir dir;
    QStringList arguments{"detect"};
    QByteArray expected;
    // Going through the table itself brings a newly added direction under test; its argument and
    // expected line are added together to keep the order equal.
    for (const tools::RecodingInfo &info : tools::kRecodings) {
        const QString path = dir.filePath(QString::fromLatin1(info.name) + ".txt");
        QVERIFY(writeFile(path, misread(info.name).toUtf8()));
        arguments << path;
        expected += QByteArray(info.name) + ' ' + path.toLocal8Bit() + '\n';
    }
    // This one is correct Russian in Windows-1251, given without --encoding, so the encoding must
    // be worked out before "none" can be the answer.
    const QString cp1251 = dir.filePath("right.txt"), rtf = dir.filePath("dos.rtf");
    QVERIFY(writeFile(cp1251, QByteArray("\xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0 "
                                         "\xef\xee\xe4\xf1\xea\xe0\xe6\xe5\xf2")));
    QString rtfText;
    for (const QChar c : misread("dos-win"))
        rtfText += c.unicode() < 128 ? QString(c) : QStringLiteral("\\u%1?").arg(c.unicode());
    QVERIFY(writeFile(rtf, "{\\rtf1\\ansi{\\b " + rtfText.toLatin1() + "}\\par}"));
    arguments << cp1251 << rtf << dir.filePath("missing.txt");
    expected += "none " + cp1251.toLocal8Bit() + "\ndos-win " + rtf.toLocal8Bit() + '\n';
    const Result all = convert(arguments);
    QCOMPARE(all.exitCode, 1);
    QCOMPARE(all.out, expected);
    QVERIFY(all.err.contains("missing.txt"));

    // "-" names standard input explicitly; the call below leaves it out and reads the same way.
    const Result piped = convert({"detect", "-"}, misread("koi-win").toUtf8());
    QCOMPARE(piped.exitCode, 0);
    QCOMPARE(piped.out, QByteArray("koi-win\n"));
    // Nothing Russian to judge: no repair.
    QCOMPARE(convert({"detect"}, "Hello, world! 12345").out, QByteArray("none\n"));
}

// recode auto repairs text and RTF (formatting kept) by the guessed direction and names it
// on standard error; a text that reads right goes through unchanged.
void TstToolCommands::recodeAuto() {
    const Result repaired = convert({"recode", "auto"}, misread("dos-koi").toUtf8());
    QCOMPARE(repaired.exitCode, 0);
    // Compared untrimmed: the repair must not add a line end that the input lacked.
    QCOMPARE(QString::fromUtf8(repaired.out), kRussian);
    QCOMPARE(repaired.err, QByteArray("vorkel-convert: recode auto: applied dos-koi\n"));

    // "auto" is matched in any case too. Finding nothing to repair is a success, still reported on
    // standard error, and the final LF survives.
    const Result right = convert({"recode", "AUTO"}, kRussian.toUtf8() + "\n");
    QCOMPARE(right.exitCode, 0);
    QCOMPARE(QString::fromUtf8(right.out), kRussian + u'\n');
    QCOMPARE(right.err, QByteArray("vorkel-convert: recode auto: applied none\n"));

    QString rtfText;
    for (const QChar c : misread("win-koi"))
        rtfText += c.unicode() < 128 ? QString(c) : QStringLiteral("\\u%1?").arg(c.unicode());
    // The damaged text sits in a bold run, so both the repair and the bold mark can be checked in
    // the output.
    const Result rtf =
        convert({"recode", "auto"}, "{\\rtf1\\ansi{\\b " + rtfText.toLatin1() + "}\\par}");
    QCOMPARE(rtf.exitCode, 0);
    QCOMPARE(rtf.err, QByteArray("vorkel-convert: recode auto: applied win-koi\n"));
    QVERIFY(rtf.out.contains("\\b"));
    QCOMPARE(QString::fromUtf8(convert({"copy", "--format", "txt"}, rtf.out).out.trimmed()),
             kRussian);
}

// Runs on QCoreApplication, so no display is needed; tests added here must not depend on GUI
// application services.
QTEST_GUILESS_MAIN(TstToolCommands)
#include "tst_toolcommands.moc"
