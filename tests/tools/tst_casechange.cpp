// The case rule: the tables generated from Qt's character data (scripts/gen-case-map) map
// every character of the basic plane as Qt does. When Qt's data changes, this fails until
// the tables are generated again.

#include "tools/casechange.h"

#include <QtTest>

class TstCaseChange : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyCharacterAsQtMapsIt();
    void textKeepsItsLength();
};

void TstCaseChange::everyCharacterAsQtMapsIt() {
    const auto qtRule = [](char16_t c, bool upper) -> char16_t {
        if (QChar::isSurrogate(c))
            return c;
        const char32_t m = upper ? QChar::toUpper(char32_t(c)) : QChar::toLower(char32_t(c));
        return m > 0xFFFF ? c : char16_t(m); // two code units would move the text along
    };
    int wrong = 0;
    for (int code = 0; code <= 0xFFFF; ++code) {
        const auto c = char16_t(code);
        for (const bool upper : {true, false}) {
            const char16_t ours =
                tools::changeCase(c, upper ? tools::LetterCase::Upper : tools::LetterCase::Lower);
            if (ours != qtRule(c, upper) && ++wrong <= 5)
                qWarning("U+%04X %s: %04X, Qt %04X", code, upper ? "upper" : "lower", ours,
                         qtRule(c, upper));
        }
    }
    QCOMPARE(wrong, 0);
}

// One code unit for one: ß has no single capital, a character outside the plane stays.
void TstCaseChange::textKeepsItsLength() {
    QString text = QStringLiteral("Щука ёж straße ǆ 😀");
    tools::changeCase(text, tools::LetterCase::Upper);
    QCOMPARE(text, QStringLiteral("ЩУКА ЁЖ STRAßE Ǆ 😀"));
    tools::changeCase(text, tools::LetterCase::Lower);
    QCOMPARE(text, QStringLiteral("щука ёж straße ǆ 😀"));
}

QTEST_GUILESS_MAIN(TstCaseChange)
#include "tst_casechange.moc"
