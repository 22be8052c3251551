// The converter's text tool commands as a user runs them: upper, lower, recode FROM-TO
// over text and RTF (formatting kept), and count over several inputs.

#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Result convert(const QStringList &arguments, const QByteArray &input = {}) {
    QProcess process;
    process.start(QStringLiteral(VORKEL_CONVERT_BIN), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray u8(const char16_t *text) {
    return QString::fromUtf16(text).toUtf8();
}

} // namespace

class TstToolCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textCommands_data();
    void textCommands();
    void rtfKeepsFormatting();
    void badRecoding();
    void count();
};

void TstToolCommands::textCommands_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("upper") << QStringList{"upper"} << u8(u"ёжик Hi\r\nмир") << u8(u"ЁЖИК HI\nМИР");
    QTest::newRow("lower") << QStringList{"lower"} << u8(u"ЁЖИК HI") << u8(u"ёжик hi");
    QTest::newRow("win-dos") << QStringList{"recode", "win-dos"} << u8(u"Привет") << u8(u"ЏаЁўҐв");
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
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, out);
}

void TstToolCommands::rtfKeepsFormatting() {
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Arial;}}"
                           "\\f0 {\\b \\'cf\\'f0\\'e8}\\'e2\\'e5\\'f2\\par}";
    const Result upper = convert({"upper"}, rtf);
    QCOMPARE(upper.exitCode, 0);
    QVERIFY(upper.out.startsWith("{\\rtf1"));
    const Result text = convert({"copy", "--format", "txt"}, upper.out);
    QCOMPARE(text.out.trimmed(), u8(u"ПРИВЕТ"));
    QVERIFY2(upper.out.contains("\\b"), upper.out.constData());

    const Result recoded = convert({"recode", "win-dos", "--format", "txt"}, rtf);
    QCOMPARE(recoded.out.trimmed(), u8(u"ЏаЁўҐв"));
}

void TstToolCommands::badRecoding() {
    const Result missing = convert({"recode"}, "x");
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
    t.close();
    QFile r(rtf);
    QVERIFY(r.open(QIODevice::WriteOnly));
    r.write("{\\rtf1\\ansi{\\b ab}\\par c\\line d}");
    r.close();
    const Result both = convert({"count", text, rtf, dir.filePath("missing.txt")});
    QCOMPARE(both.exitCode, 1);
    QCOMPARE(both.out, ("6 9 " + text + "\n4 8 " + rtf + "\n").toLocal8Bit());
    QVERIFY(both.err.contains("missing.txt"));

    const Result piped = convert({"count"}, u8(u"Щука\n"));
    QCOMPARE(piped.exitCode, 0);
    QCOMPARE(piped.out, QByteArray("4 6\n"));
}

QTEST_GUILESS_MAIN(TstToolCommands)
#include "tst_toolcommands.moc"
