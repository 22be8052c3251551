#include "engine/translit.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

using Str = std::u16string_view;

constexpr Str kKeep = u" "; // placeholder of a kept character

// Cyrillic -> Latin, in the slot order of RtUserTable (А а Б б ... Е е Ё ё Ж ж ... Я я).
constexpr Str kRtGost[UserTables::kRtSize] = {
    u"A",  u"a",  u"B",  u"b",  u"V",  u"v",  u"G",  u"g",  u"D",   u"d",   u"E",
    u"e",  u"Jo", u"jo", u"Zh", u"zh", u"Z",  u"z",  u"I",  u"i",   u"Jj",  u"jj",
    u"K",  u"k",  u"L",  u"l",  u"M",  u"m",  u"N",  u"n",  u"O",   u"o",   u"P",
    u"p",  u"R",  u"r",  u"S",  u"s",  u"T",  u"t",  u"U",  u"u",   u"F",   u"f",
    u"Kh", u"kh", u"C",  u"c",  u"Ch", u"ch", u"Sh", u"sh", u"Shh", u"shh", u"\"",
    u"\"", u"Y",  u"y",  u"'",  u"'",  u"Eh", u"eh", u"Ju", u"ju",  u"Ja",  u"ja",
};

// The capital hard and soft signs double their mark; Э carries a leading grave accent.
constexpr Str kRtAnglo[UserTables::kRtSize] = {
    u"A", u"a", u"B", u"b",  u"V",  u"v",  u"G",  u"g",  u"D",   u"d",   u"E",
    u"e", u"E", u"e", u"Zh", u"zh", u"Z",  u"z",  u"I",  u"i",   u"J",   u"j",
    u"K", u"k", u"L", u"l",  u"M",  u"m",  u"N",  u"n",  u"O",   u"o",   u"P",
    u"p", u"R", u"r", u"S",  u"s",  u"T",  u"t",  u"U",  u"u",   u"F",   u"f",
    u"H", u"h", u"C", u"c",  u"Ch", u"ch", u"Sh", u"sh", u"Sch", u"sch", u"``",
    u"`", u"Y", u"y", u"''", u"'",  u"`E", u"`e", u"Yu", u"yu",  u"Ya",  u"ya",
};

// Latin -> Cyrillic own results of the letters, the same in both fixed tables, in the slot
// order of TrUserTable (A a B b ... Z z).
constexpr Str kTrLetters[UserTables::kTrSize] = {
    u"А", u"а", u"Б", u"б", u"Ц", u"ц", u"Д",  u"д",   u"Е",   u"е", u"Ф", u"ф", u"Г",
    u"г", u"Х", u"х", u"И", u"и", u"Й", u"й",  u"К",   u"к",   u"Л", u"л", u"М", u"м",
    u"Н", u"н", u"О", u"о", u"П", u"п", u"Ку", u"ку",  u"Р",   u"р", u"С", u"с", u"Т",
    u"т", u"У", u"у", u"В", u"в", u"В", u"в",  u"Икс", u"икс", u"Ы", u"ы", u"З", u"з",
};

struct Mark {
    char16_t mark;
    Str result;
};

// A group: a first character, then one or two following characters from given sets,
// replaced together by one letter. For a first letter the result's case follows the
// first letter; a first mark has no case and its rows spell out the following character.
struct Group {
    char16_t first; // small letter or mark
    Str second;     // characters allowed at i + 1
    Str third;      // characters allowed at i + 2; empty for a pair
    Str capital;
    Str small;
};

struct TrTable {
    const Mark *marks;
    int markCount;
    const Group *groups; // triples before pairs: the longest group that matches wins
    int groupCount;
};

constexpr Mark kGostMarks[] = {{u'"', u"ъ"}, {u'\'', u"ь"}};
constexpr Group kGostGroups[] = {
    {u's', u"Hh", u"Hh", u"Щ", u"щ"}, {u'c', u"Hh", {}, u"Ч", u"ч"}, {u'e', u"Hh", {}, u"Э", u"э"},
    {u'k', u"Hh", {}, u"Х", u"х"},    {u'z', u"Hh", {}, u"Ж", u"ж"}, {u's', u"Hh", {}, u"Ш", u"ш"},
    {u'j', u"Aa", {}, u"Я", u"я"},    {u'j', u"Jj", {}, u"Й", u"й"}, {u'j', u"Oo", {}, u"Ё", u"ё"},
    {u'j', u"Uu", {}, u"Ю", u"ю"},
};

constexpr Mark kAngloMarks[] = {{u'\'', u"ь"}, {u'`', u"ъ"}};
constexpr Group kAngloGroups[] = {
    {u's', u"Cc", u"Hh", u"Щ", u"щ"}, {u'c', u"Hh", {}, u"Ч", u"ч"}, {u'z', u"Hh", {}, u"Ж", u"ж"},
    {u's', u"Hh", {}, u"Ш", u"ш"},    {u'y', u"Aa", {}, u"Я", u"я"}, {u'y', u"Uu", {}, u"Ю", u"ю"},
    {u'`', u"E", {}, u"Э", u"Э"},     {u'`', u"e", {}, u"э", u"э"},  {u'`', u"`", {}, u"Ъ", u"Ъ"},
    {u'\'', u"'", {}, u"Ь", u"Ь"},
};

constexpr TrTable kTrGost{kGostMarks, 2, kGostGroups, int(std::size(kGostGroups))};
constexpr TrTable kTrAnglo{kAngloMarks, 2, kAngloGroups, int(std::size(kAngloGroups))};

QStringView view(Str s) {
    return QStringView(s.data(), qsizetype(s.size()));
}

RuleResult keep() {
    return {view(kKeep), false, 0};
}

bool in(Str set, QChar c) {
    return set.find(c.unicode()) != Str::npos;
}

RuleResult rtRuleFixed(QStringView walked, int index, const Str *table) {
    const int slot = UserTables::rtSlot(walked[index].unicode());
    if (!slot)
        return keep();
    return {view(table[slot - 1]), true, 0};
}

RuleResult trRuleFixed(QStringView walked, int index, const TrTable &table) {
    const char16_t c = walked[index].unicode();
    Str own;
    if (const int slot = UserTables::trSlot(c)) {
        own = kTrLetters[slot - 1];
    } else {
        for (int m = 0; m < table.markCount; ++m) {
            if (table.marks[m].mark == c)
                own = table.marks[m].result;
        }
        if (own.empty())
            return keep();
    }
    const bool capital = c >= u'A' && c <= u'Z';
    const char16_t first = capital ? char16_t(c + 0x20) : c;
    const qsizetype rest = walked.size() - index - 1; // characters left to look ahead
    for (int g = 0; g < table.groupCount; ++g) {
        const Group &group = table.groups[g];
        if (group.first != first || rest < 1 || !in(group.second, walked[index + 1]))
            continue;
        if (!group.third.empty() && (rest < 2 || !in(group.third, walked[index + 2])))
            continue;
        return {view(capital ? group.capital : group.small), true, group.third.empty() ? 1 : 2};
    }
    return {view(own), true, 0};
}

} // namespace

RuleResult rtRuleUser(QStringView walked, int index, const UserTables &tables) {
    const int slot = UserTables::rtSlot(walked[index].unicode());
    if (!slot)
        return keep();
    return {QStringView(tables.rt(slot)), true, 0};
}

RuleResult rtRuleGost(QStringView walked, int index) {
    return rtRuleFixed(walked, index, kRtGost);
}

RuleResult rtRuleAnglo(QStringView walked, int index) {
    return rtRuleFixed(walked, index, kRtAnglo);
}

RuleResult trRuleUser(QStringView walked, int index, const UserTables &tables) {
    const int slot = UserTables::trSlot(walked[index].unicode());
    if (!slot)
        return keep();
    return {QStringView(tables.tr(slot)), true, 0};
}

RuleResult trRuleGost(QStringView walked, int index) {
    return trRuleFixed(walked, index, kTrGost);
}

RuleResult trRuleAnglo(QStringView walked, int index) {
    return trRuleFixed(walked, index, kTrAnglo);
}

RuleResult applyRule(Direction direction, Table table, const UserTables &tables, QStringView walked,
                     int index) {
    const bool toLatin = direction == Direction::ToLatin;
    switch (table) {
    case Table::User:
        return toLatin ? rtRuleUser(walked, index, tables) : trRuleUser(walked, index, tables);
    case Table::Gost:
        return toLatin ? rtRuleGost(walked, index) : trRuleGost(walked, index);
    case Table::Anglo:
        break;
    }
    return toLatin ? rtRuleAnglo(walked, index) : trRuleAnglo(walked, index);
}

namespace {

// An output buffer written through a raw pointer: appending QStringViews one by one costs
// more than the rules themselves.
class Output {
public:
    Output(QString &text, qsizetype expected)
        : m_text(text) {
        const qsizetype used = text.size();
        m_text.resize(used + expected + 16);
        m_at = begin() + used;
        m_end = begin() + m_text.size();
    }
    ~Output() { m_text.truncate(m_at - begin()); }
    // Room for n more characters without a check per character.
    void reserve(qsizetype n) {
        if (m_end - m_at < n)
            grow(n);
    }
    // Only after reserve().
    void putUnchecked(const char16_t *data, qsizetype n) {
        for (qsizetype k = 0; k < n; ++k)
            m_at[k] = data[k];
        m_at += n;
    }
    void put(const char16_t *data, qsizetype n) {
        if (m_end - m_at < n)
            grow(n);
        for (qsizetype k = 0; k < n; ++k)
            m_at[k] = data[k];
        m_at += n;
    }
    void put(char16_t c) { put(&c, 1); }

private:
    char16_t *begin() { return reinterpret_cast<char16_t *>(m_text.data()); }
    void grow(qsizetype n) {
        const qsizetype used = m_at - begin();
        m_text.resize(std::max(m_text.size() * 2, used + n + 16));
        m_at = begin() + used;
        m_end = begin() + m_text.size();
    }
    QString &m_text;
    char16_t *m_at = nullptr;
    char16_t *m_end = nullptr;
};

qsizetype toLatin(QStringView text, qsizetype end,
                  const QStringView (&entries)[UserTables::kRtSize], QString *target) {
    Output out(*target, end + end / 2);
    qsizetype longest = 1;
    for (const QStringView &entry : entries)
        longest = std::max(longest, entry.size());
    // Blocks of characters with room for the longest result of each: one capacity check
    // per block instead of one per character.
    constexpr qsizetype kBlock = 256;
    const char16_t *src = text.utf16();
    for (qsizetype from = 0; from < end; from += kBlock) {
        const qsizetype to = std::min(end, from + kBlock);
        out.reserve((to - from) * longest);
        for (qsizetype i = from; i < to; ++i) {
            const char16_t c = src[i];
            const int slot = UserTables::rtSlot(c);
            if (slot)
                out.putUnchecked(entries[slot - 1].utf16(), entries[slot - 1].size());
            else
                out.putUnchecked(&c, 1);
        }
    }
    return end;
}

} // namespace

qsizetype transliterateInto(QStringView text, qsizetype end, Direction direction, Table table,
                            const UserTables &tables, QString *target) {
    end = std::min(end, text.size());
    if (direction == Direction::ToLatin) {
        QStringView entries[UserTables::kRtSize];
        for (int slot = 1; slot <= UserTables::kRtSize; ++slot) {
            entries[slot - 1] = table == Table::User   ? QStringView(tables.rt(slot))
                                : table == Table::Gost ? view(kRtGost[slot - 1])
                                                       : view(kRtAnglo[slot - 1]);
        }
        return toLatin(text, end, entries, target);
    }
    Output out(*target, end);
    const char16_t *src = text.utf16();
    qsizetype i = 0;
    for (; i < end; ++i) {
        // No rule back to Cyrillic takes a character outside ASCII, nor takes one into a
        // group: Russian text goes through in runs.
        if (src[i] >= 0x80) {
            qsizetype run = i + 1;
            while (run < end && src[run] >= 0x80)
                ++run;
            out.put(src + i, run - i);
            i = run - 1;
            continue;
        }
        const RuleResult r = applyRule(direction, table, tables, text, int(i));
        if (r.replace) {
            out.put(r.replacement.utf16(), r.replacement.size());
            i += r.extra;
        } else {
            out.put(text[i].unicode());
        }
    }
    return i;
}

QString transliterate(QStringView text, Direction direction, Table table,
                      const UserTables &tables) {
    QString out;
    transliterateInto(text, text.size(), direction, table, tables, &out);
    return out;
}

} // namespace engine
