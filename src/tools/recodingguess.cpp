#include "tools/recodingguess.h"

#include "tools/casechange.h"

#include "base/cp1251chars.h"
#include "tools/letterstats.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace tools {

namespace {

namespace ls = letterstats;

// Candidate 0 is the text as it is; candidate 1 + i is the direction kRecodings[i].
constexpr int kCandidates = 1 + kRecodingCount;

// Costs are in the table's steps (ls::kStep nats each).
// A letter in upper case right after one in lower case: Russian writes "Привет" and
// "МГУ", a KOI8-R text read as Windows-1251 gives "рТЙЧЕФ".
constexpr int kCaseFlipCost = 16;
// A repair must beat the text as it is by this much per judged character, and by a
// few steps at least, so proper Russian is never "repaired" on a near tie.
constexpr int kMarginPerMille = 3000;
constexpr int kMinMargin = 12;
// Above this average cost per judged symbol nothing reads like Russian (mojibake of
// another kind, another language): no repair is offered.
constexpr int kReadsLikeRussian = 17;

// A long text is judged by even slices of it.
constexpr std::size_t kWholeTextLimit = 1 << 17;
constexpr int kSlices = 32;
constexpr std::size_t kSliceChars = 2048;
constexpr int kMaxWord = 64;
constexpr long kEnoughSymbols = 1000;

enum Case : std::uint8_t { NoCase, Lower, Upper };

struct Model {
    std::vector<std::uint8_t> cost; // [a][b][c]
    // For each candidate and each byte 0x80..0xFF: the symbol and the case of the
    // character the candidate turns that byte into.
    std::array<std::array<std::uint8_t, 128>, kCandidates> symbol{};
    std::array<std::array<Case, 128>, kCandidates> letterCase{};
    // The Windows-1251 byte of each UTF-16 code unit when it is one a recoding changes
    // (0x80 and up), else 0: one look-up per character of a big pane.
    std::vector<unsigned char> highByte;
    // Letters that no recoding changes (Latin, and those outside Windows-1251): a run of
    // changeable characters touching one is part of a word of another language.
    std::vector<std::uint8_t> foreignLetter;
    // Bytes that read, as they are, as typographic punctuation.
    std::array<bool, 128> punctuation{};
};

int symbolOf(char16_t c) {
    char16_t low = changeCase(c, LetterCase::Lower);
    if (low == u'ё')
        low = u'е';
    for (int i = 0; i < ls::kLetterCount; ++i) {
        if (ls::kLetters[i] == low)
            return 1 + i;
    }
    for (const char16_t *p = ls::kPunctuation; *p; ++p) {
        if (*p == c)
            return ls::kPunct;
    }
    return ls::kOther;
}

Model buildModel() {
    Model m;
    std::array<std::uint8_t, 256> level{};
    for (int i = 0; i < 64; ++i)
        level[static_cast<unsigned char>(ls::kLevels[i])] = static_cast<std::uint8_t>(i);
    constexpr int n = ls::kSymbols * ls::kSymbols * ls::kSymbols;
    m.cost.resize(n);
    for (int i = 0; i < n; ++i)
        m.cost[i] = level[static_cast<unsigned char>(ls::kTrigrams[i])];

    m.highByte.assign(0x10000, 0);
    for (int b = 0x80; b < 0x100; ++b)
        m.highByte[base::cp1251ToUnicode(static_cast<unsigned char>(b))] =
            static_cast<unsigned char>(b);
    m.foreignLetter.assign(0x10000, 0);
    for (int c = 0; c < 0x10000; ++c) {
        const auto u = static_cast<char16_t>(c);
        m.foreignLetter[c] = !m.highByte[c] && (changeCase(u, LetterCase::Lower) != u ||
                                                changeCase(u, LetterCase::Upper) != u);
    }

    for (int k = 0; k < kCandidates; ++k) {
        for (int b = 0x80; b < 0x100; ++b) {
            const unsigned char to =
                k == 0 ? static_cast<unsigned char>(b)
                       : recodeByte(kRecodings[k - 1].id, static_cast<unsigned char>(b));
            const char16_t c = base::cp1251ToUnicode(to);
            const int s = symbolOf(c);
            m.symbol[k][b - 0x80] = static_cast<std::uint8_t>(s);
            if (k == 0)
                m.punctuation[b - 0x80] = s == ls::kPunct;
            const bool letter = s >= 1 && s <= ls::kLetterCount;
            // A letter of the Russian alphabet: upper case when it has a lower one.
            m.letterCase[k][b - 0x80] =
                !letter ? NoCase : (changeCase(c, LetterCase::Lower) != c ? Upper : Lower);
        }
    }
    return m;
}

const Model &model() {
    static const Model m = buildModel();
    return m;
}

struct Tally {
    std::array<long, kCandidates> cost{};
    long symbols = 0;
};

void scoreWord(const Model &m, const unsigned char *word, int length, Tally &t) {
    for (int k = 0; k < kCandidates; ++k) {
        const auto &sym = m.symbol[k];
        const auto &cs = m.letterCase[k];
        long cost = 0;
        int a = ls::kEdge, b = ls::kEdge;
        Case prev = NoCase;
        for (int i = 0; i < length; ++i) {
            const int x = word[i] - 0x80;
            const int c = sym[x];
            cost += m.cost[(a * ls::kSymbols + b) * ls::kSymbols + c];
            if (prev == Lower && cs[x] == Upper)
                cost += kCaseFlipCost;
            prev = cs[x];
            a = b;
            b = c;
        }
        cost += m.cost[(a * ls::kSymbols + b) * ls::kSymbols + ls::kEdge];
        t.cost[k] += cost;
    }
    t.symbols += length + 1;
}

// Judges a run of characters that a recoding changes, unless it has nothing Russian in
// it: part of a Latin word ("Couldn’t", "„Zitat“"), or typographic punctuation on its own
// ("Hello — world"). Misread Russian words are made of such characters alone.
void scoreRun(const Model &m, const unsigned char *run, int length, bool inForeignWord, Tally &t) {
    if (inForeignWord)
        return;
    const bool onlyPunctuation =
        std::all_of(run, run + length, [&m](unsigned char b) { return m.punctuation[b - 0x80]; });
    if (!onlyPunctuation)
        scoreWord(m, run, length, t);
}

void scoreRange(const Model &m, std::u16string_view text, Tally &t) {
    unsigned char word[kMaxWord];
    int length = 0;
    bool afterLetter = false; // the character before the run is a foreign letter
    bool inForeignWord = false;
    for (const char16_t c : text) {
        const unsigned char b = m.highByte[c];
        if (b) {
            // An overlong run is judged in pieces; each piece still counts the same
            // for every candidate.
            if (length == kMaxWord) {
                scoreRun(m, word, length, inForeignWord, t);
                length = 0;
            }
            if (length == 0)
                inForeignWord = afterLetter;
            word[length++] = b;
        } else {
            afterLetter = m.foreignLetter[c];
            if (length) {
                scoreRun(m, word, length, inForeignWord || afterLetter, t);
                length = 0;
            }
        }
    }
    if (length)
        scoreRun(m, word, length, inForeignWord, t);
}

// Moves a slice edge off the middle of a word, so a cut word does not read as noise.
std::size_t wordEdge(const Model &m, std::u16string_view text, std::size_t pos) {
    const std::size_t limit = std::min(text.size(), pos + kMaxWord);
    while (pos > 0 && pos < limit && m.highByte[text[pos - 1]] && m.highByte[text[pos]])
        ++pos;
    return pos;
}

} // namespace

RecodingGuess guessRecodingOf(std::u16string_view text) {
    const Model &m = model();
    Tally t;
    if (text.size() > kWholeTextLimit) {
        const std::size_t stride = text.size() / kSlices;
        for (std::size_t i = 0; i < kSlices; ++i) {
            const std::size_t from = wordEdge(m, text, i * stride);
            const std::size_t to =
                wordEdge(m, text, std::min(text.size(), i * stride + kSliceChars));
            if (to > from)
                scoreRange(m, text.substr(from, to - from), t);
        }
    }
    // A short text, or a long one whose Russian the slices missed (a few lines in a
    // long English text), is judged whole.
    if (t.symbols < kEnoughSymbols) {
        t = Tally();
        scoreRange(m, text, t);
    }

    RecodingGuess guess;
    if (t.symbols == 0)
        return guess;
    guess.judged = true;
    const auto best = std::min_element(t.cost.begin() + 1, t.cost.end());
    const long margin = std::max<long>(kMinMargin, t.symbols * kMarginPerMille / 1000);
    if (*best + margin < t.cost[0] && *best <= t.symbols * kReadsLikeRussian)
        guess.repair = kRecodings[best - t.cost.begin() - 1].id;
    return guess;
}

} // namespace tools
