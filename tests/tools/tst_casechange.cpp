// The case rule: the tables generated from Unicode's UnicodeData.txt (scripts/gen-case-map)
// map every character of the basic plane by its simple one-to-one mapping. When the
// system's file changes, this fails until the tables are generated again.

#include "tools/casechange.h"

#include <QtTest>

#include <vector>

namespace {

const char kUnicodeData[] = "/usr/share/unicode/UnicodeData.txt";

} // namespace

class TstCaseChange : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyCharacterAsUnicodeDataMapsIt();
    void textKeepsItsLength();
};

void TstCaseChange::everyCharacterAsUnicodeDataMapsIt() {
    QFile file(QString::fromLatin1(kUnicodeData));
    QVERIFY2(file.open(QIODevice::ReadOnly), "UnicodeData.txt missing: scripts/setup installs it");
    // Without a mapping, or with one that leaves the plane, a character keeps itself.
    std::vector<char16_t> upper(0x10000), lower(0x10000);
    for (int c = 0; c < 0x10000; ++c)
        upper[c] = lower[c] = char16_t(c);
    int lines = 0;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().split(';');
        if (fields.size() < 14)
            continue;
        ++lines;
        const uint code = fields[0].toUInt(nullptr, 16);
        if (code > 0xFFFF || QChar::isSurrogate(code))
            continue;
        const auto take = [](const QByteArray &field, char16_t &into) {
            const uint to = field.toUInt(nullptr, 16);
            if (!field.isEmpty() && to <= 0xFFFF)
                into = char16_t(to);
        };
        take(fields[12], upper[code]);
        take(fields[13], lower[code]);
    }
    QVERIFY(lines > 30000);

    int wrong = 0;
    for (int code = 0; code <= 0xFFFF; ++code) {
        const auto c = char16_t(code);
        for (const bool up : {true, false}) {
            const char16_t ours =
                tools::changeCase(c, up ? tools::LetterCase::Upper : tools::LetterCase::Lower);
            const char16_t theirs = up ? upper[code] : lower[code];
            if (ours != theirs && ++wrong <= 5)
                qWarning("U+%04X %s: %04X, UnicodeData.txt %04X", code, up ? "upper" : "lower",
                         ours, theirs);
        }
    }
    QCOMPARE(wrong, 0);
}

// One code unit for one: ß has no single capital, a character outside the plane stays;
// a character whose full mapping is longer still takes its simple one (İ, ᾳ).
void TstCaseChange::textKeepsItsLength() {
    QString text = QStringLiteral("Щука ёж straße ǆ ᾳ 😀");
    tools::changeCase(text, tools::LetterCase::Upper);
    QCOMPARE(text, QStringLiteral("ЩУКА ЁЖ STRAßE Ǆ ᾼ 😀"));
    text += QStringLiteral(" İ");
    tools::changeCase(text, tools::LetterCase::Lower);
    QCOMPARE(text, QStringLiteral("щука ёж straße ǆ ᾳ 😀 i"));
}

QTEST_GUILESS_MAIN(TstCaseChange)
#include "tst_casechange.moc"
