// The recoding guess: how often it names the direction that repairs a misread text, and
// how fast it judges a big pane.
//
//   bench_detect --set SAMPLES.jsonl [--dump DIR] [--show]   right answers per class and size
//   bench_detect [benchmark options]                 speed on a 2M-character pane
//
// SAMPLES.jsonl comes from bench/detect-set.py. Each Russian sample is turned into the
// text that each answer repairs (the inverse recoding), and kept for that answer only if
// the recoding restores it. An answer is right when it restores the sample exactly
// (none: when no repair is offered). English, German and French samples (with typographic
// quotes, dashes and ellipses) are judged as they are, each language a class of its own,
// and are right when no repair is offered. --dump writes the Windows-1251 bytes of the texts
// of the classes that byte detectors can answer, for bench/detect-vs-enca.sh.

#include "base/cp1251.h"
#include "benchmain.h"
#include "tools/recoding.h"
#include "tools/recodingguess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

using namespace tools;

namespace {

// The direction that undoes each direction, in the dialog's order.
constexpr std::array<Recoding, kRecodingCount> kInverse = {
    Recoding::DosToWin, Recoding::KoiToWin, Recoding::WinToDos,
    Recoding::KoiToDos, Recoding::WinToKoi, Recoding::DosToKoi,
};

QString recoded(QString text, Recoding r) {
    recodeText(text, r);
    return text;
}

QString className(std::optional<Recoding> r) {
    return r ? QString::fromLatin1(kRecodings[static_cast<int>(*r)].name) : QStringLiteral("none");
}

struct Count {
    int texts = 0, right = 0, repaired = 0;
};

int judgeSet(const char *setPath, const char *dumpDir, bool show) {
    QFile in(QString::fromLocal8Bit(setPath));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", setPath);
        return 1;
    }
    if (dumpDir)
        QDir().mkpath(QString::fromLocal8Bit(dumpDir));
    std::map<QString, Count> counts; // "class size"
    std::map<QString, int> confusions;
    int n = 0;
    while (!in.atEnd()) {
        const QJsonObject o = QJsonDocument::fromJson(in.readLine()).object();
        const QString size = o.value(QLatin1String("size")).toString();
        const QString russian = o.value(QLatin1String("text")).toString();
        const QString lang = o.value(QLatin1String("lang")).toString();
        ++n;
        if (!lang.isEmpty() && lang != QLatin1String("ru")) {
            // Nothing Russian here: any repair offered is wrong.
            const RecodingGuess g = guessRecoding(russian);
            Count &c = counts[lang + u' ' + size];
            ++c.texts;
            c.right += !g.repair;
            c.repaired += bool(g.repair);
            if (g.repair) {
                const QString what = lang + QStringLiteral(" -> ") + className(g.repair);
                if (show && confusions[what] < 5)
                    std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(russian));
                ++confusions[what];
            }
            continue;
        }
        for (int k = 0; k <= kRecodingCount; ++k) {
            const std::optional<Recoding> answer =
                k == 0 ? std::nullopt : std::optional<Recoding>(kRecodings[k - 1].id);
            const QString text = answer ? recoded(russian, kInverse[k - 1]) : russian;
            if (answer && recoded(text, *answer) != russian)
                continue;
            const RecodingGuess g = guessRecoding(text);
            Count &c = counts[className(answer) + u' ' + size];
            ++c.texts;
            const bool right = g.repair ? answer && recoded(text, *g.repair) == russian : !answer;
            c.right += right;
            c.repaired += bool(g.repair);
            if (!right) {
                const QString what =
                    className(answer) + QStringLiteral(" -> ") + className(g.repair);
                if (show && confusions[what] < 5)
                    std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(text));
                ++confusions[what];
            }
            if (dumpDir &&
                (k == 0 || answer == Recoding::DosToWin || answer == Recoding::KoiToWin)) {
                QByteArray bytes;
                base::toCp1251(text, &bytes);
                QFile f(QStringLiteral("%1/%2.%3.%4.txt")
                            .arg(QString::fromLocal8Bit(dumpDir), className(answer), size)
                            .arg(n));
                if (f.open(QIODevice::WriteOnly))
                    f.write(bytes);
            }
        }
    }

    std::printf("%-8s %-9s %6s %6s %7s %8s\n", "class", "size", "texts", "right", "right%",
                "repairs");
    Count all;
    std::map<QString, Count> bySize;
    for (const auto &[key, c] : counts) {
        const QStringList parts = key.split(u' ');
        std::printf("%-8s %-9s %6d %6d %6.2f%% %8d\n", qPrintable(parts[0]), qPrintable(parts[1]),
                    c.texts, c.right, 100.0 * c.right / c.texts, c.repaired);
        all.texts += c.texts;
        all.right += c.right;
        bySize[parts[1]].texts += c.texts;
        bySize[parts[1]].right += c.right;
    }
    for (const auto &[size, c] : bySize)
        std::printf("%-8s %-9s %6d %6d %6.2f%%\n", "all", qPrintable(size), c.texts, c.right,
                    100.0 * c.right / c.texts);
    std::printf("%-8s %-9s %6d %6d %6.2f%%\n", "all", "all", all.texts, all.right,
                100.0 * all.right / all.texts);
    std::printf("\nwrong answers (class -> guess):\n");
    for (const auto &[what, times] : confusions)
        std::printf("  %-20s %d\n", qPrintable(what), times);
    return 0;
}

// A 2M-character pane of Russian text misread as Windows-1251 (a DOS text), the case the
// dialog meets when a user opens such a file.
QString misreadPane() {
    static const char16_t *words[] = {
        u"Программа", u"читает",  u"файл",    u"и",           u"выводит", u"строки,",
        u"которые",   u"совпали", u"с",       u"шаблоном.",   u"Если",    u"параметр",
        u"не",        u"задан,",  u"берётся", u"стандартный", u"ввод",    u"(см.",
        u"ниже).",    u"Объём",   u"буфера",  u"— 4096",      u"байт.",   u"Ключ -v",
    };
    QString out;
    const int length = 2'000'000;
    out.reserve(length + 32);
    for (int i = 0; out.size() < length; ++i) {
        out += QString::fromUtf16(words[i % std::size(words)]);
        out += i % 12 == 11 ? u'\n' : u' ';
    }
    out.truncate(length);
    recodeText(out, Recoding::WinToDos);
    return out;
}

void BM_Guess2M(benchmark::State &state) {
    const QString pane = misreadPane();
    for (auto _ : state) {
        const RecodingGuess g = guessRecoding(pane);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_Guess2M)->Unit(benchmark::kMillisecond);

// The worst case: a pane with almost nothing to judge (an English text with one misread
// line) is judged whole rather than by slices.
void BM_Guess2MEnglish(benchmark::State &state) {
    QString pane;
    while (pane.size() < 2'000'000)
        pane += u"The quick brown fox jumps over the lazy dog.\n"_s;
    QString line = u"Привет, мир!\n"_s;
    recodeText(line, Recoding::WinToDos);
    pane.insert(pane.size() / 2 + 7, line);
    for (auto _ : state) {
        const RecodingGuess g = guessRecoding(pane);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_Guess2MEnglish)->Unit(benchmark::kMillisecond);

// The peer: applying the repair to the same pane, character by character.
void BM_Repair2M(benchmark::State &state) {
    const QString pane = misreadPane();
    for (auto _ : state) {
        QString copy = pane;
        recodeText(copy, Recoding::DosToWin);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_Repair2M)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    const char *set = nullptr;
    const char *dump = nullptr;
    bool show = false;
    for (int i = 1; i < argc; ++i)
        show = show || !std::strcmp(argv[i], "--show");
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--set"))
            set = argv[i + 1];
        else if (!std::strcmp(argv[i], "--dump"))
            dump = argv[i + 1];
    }
    if (set)
        return judgeSet(set, dump, show);
    return bench::runBenchmarks(argc, argv);
}
