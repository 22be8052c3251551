// The piecewise load gives the document that loading the whole file at once gives, for
// files long enough to be cut into pieces: at line feeds, inside one long line, with a
// CR LF pair, a U+FEFF at a line start or a surrogate pair near a cut, in each encoding.

#include "documents/documentfile.h"
#include "documents/documentloader.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

QByteArray utf16(const QString &text, bool bigEndian) {
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    }
    return out;
}

// About 1.5 MB of text: lines with every kind of break, a line starting with U+FEFF,
// an emoji (a surrogate pair) on every line, and one line of 600 000 characters.
QString longText() {
    QString text;
    const QString line = QStringLiteral("Щука плывёт по реке 😀 ёж съел хлеб");
    const char16_t *breaks[] = {u"\r\n", u"\n", u"\r"};
    for (int i = 0; i < 12000; ++i)
        text += line + QString::number(i) + QString::fromUtf16(breaks[i % 3]);
    text += QChar(0xFEFF) + QStringLiteral("после метки\r\n");
    text += QString(600000, QChar(u'ж')) + u'\r';
    text += QStringLiteral("\nконец");
    return text;
}

} // namespace

class TestDocumentLoader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void equalsWholeLoad_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = longText();
        QTest::newRow("utf-8") << text.toUtf8();
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        QTest::newRow("utf-16le") << QByteArray("\xFF\xFE") + utf16(text, false);
        QTest::newRow("utf-16be odd end") << QByteArray("\xFE\xFF") + utf16(text, true) + "x";
        // Not UTF-8 throughout: read as Windows-1251 byte by byte.
        QTest::newRow("windows-1251") << text.toUtf8() + "\xFF";
        QTest::newRow("one long line") << QByteArray(700000, '\xE6') + "\r" + "\n" + "end";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi{\\b \\'e6\\'e8\\'f0}\\par}");
    }
    void equalsWholeLoad() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("text"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        QTextDocument whole, pieces;
        documents::LoadInfo wholeInfo;
        QVERIFY(documents::loadDocumentBytes(bytes, &whole, &wholeInfo));

        documents::DocumentLoader loader(path, &pieces);
        int steps = 0, last = 0;
        documents::DocumentLoader::Status status;
        while ((status = loader.step()) == documents::DocumentLoader::Status::Working) {
            ++steps;
            QVERIFY(loader.progress() >= last);
            last = loader.progress();
        }
        QCOMPARE(status, documents::DocumentLoader::Status::Done);
        QCOMPARE(loader.progress(), documents::DocumentLoader::kProgressMaximum);
        QCOMPARE(int(loader.info().encoding), int(wholeInfo.encoding));
        QCOMPARE(loader.info().rtf, wholeInfo.rtf);
        QCOMPARE(pieces.blockCount(), whole.blockCount());
        QCOMPARE(pieces.toPlainText(), whole.toPlainText());
        QCOMPARE(pieces.allFormats(), whole.allFormats());
        if (whole.characterCount() < 10000)
            QCOMPARE(pieces.toHtml(), whole.toHtml());
        QVERIFY(pieces.isUndoRedoEnabled());
        QVERIFY(!pieces.isUndoAvailable());
    }

    void failures_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("missing.txt");
        QTest::newRow("folder") << QStringLiteral("folder");
    }
    void failures() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("folder"));

        QTextDocument document;
        documents::DocumentLoader loader(dir.filePath(name), &document);
        documents::DocumentLoader::Status status;
        while ((status = loader.step()) == documents::DocumentLoader::Status::Working) {
        }
        QCOMPARE(status, documents::DocumentLoader::Status::Failed);
        QVERIFY(!loader.error().isEmpty());
        QVERIFY(document.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDocumentLoader)
#include "tst_documentloader.moc"
