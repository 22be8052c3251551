// Replays the saved fuzzing corpus (tests/fuzz/corpus/rtf) through the RTF reader: inputs
// that once found new paths must still load without a crash or invalid text.

#include "common/testfiles.h"
#include "documents/rtfreader.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextDocument>

using namespace documents;
using namespace Qt::StringLiterals;

namespace {

using testing::isValidUtf16;

const QString kCorpus = QStringLiteral(VORKEL_SOURCE_DIR "/tests/fuzz/corpus/rtf");

} // namespace

class TestRtfCorpus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replay();
};

// One test function over all files: a few hundred rows would only lengthen the log.
void TestRtfCorpus::replay() {
    const QStringList names = QDir(kCorpus).entryList(QDir::Files, QDir::Name);
    QVERIFY2(!names.isEmpty(), qPrintable(kCorpus));
    for (const QString &name : names) {
        QFile file(kCorpus + u'/' + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        const QByteArray bytes = file.readAll();
        QTextDocument document(u"before"_s);
        const bool read = readRtf(bytes, &document);
        QVERIFY2(read == looksLikeRtf(bytes), qPrintable(name));
        if (!read)
            QVERIFY2(document.toPlainText() == u"before"_s, qPrintable(name));
        QVERIFY2(isValidUtf16(document.toRawText()), qPrintable(name));
    }
}

QTEST_MAIN(TestRtfCorpus)
#include "tst_rtfcorpus.moc"
