// Loading RTF whose cost once grew faster than its size: many distinct font names, and
// long numbered lists, each beside ordinary paragraphs of the same text.

#include "benchmain.h"
#include "documents/rtfreader.h"
#include "documents/textdocument.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// One paragraph per font, each in its own font: a font table of `fonts` distinct names.
QByteArray manyFonts(int fonts) {
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl";
    for (int i = 0; i < fonts; ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil Font " + QByteArray::number(i) + ";}";
    rtf += "}\n";
    for (int i = 0; i < fonts; ++i)
        rtf += "\\pard\\plain\\f" + QByteArray::number(i) + " Text " + QByteArray::number(i) +
               "\\par\n";
    return rtf + "}";
}

// `items` paragraphs: ordinary ones, or items of one numbered or bulleted list.
QByteArray paragraphs(int items, const char *listWords) {
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Arial;}}"
                     "{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0}}"
                     "{\\list\\listid2{\\listlevel\\levelnfc23}}}"
                     "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}"
                     "{\\listoverride\\listid2\\ls2}}\n";
    for (int i = 0; i < items; ++i)
        rtf += QByteArray("\\pard") + listWords + " Item text " + QByteArray::number(i) + "\\par\n";
    return rtf + "}";
}

void load(benchmark::State &state, const QByteArray &rtf) {
    documents::TextDocument document; // what panes, files and the converter load into
    for (auto _ : state) {
        documents::readRtf(rtf, &document);
        benchmark::DoNotOptimize(document.blockCount());
    }
    state.counters["blocks"] = double(document.blockCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadFonts(benchmark::State &state) {
    load(state, manyFonts(int(state.range(0))));
}
BENCHMARK(BM_LoadFonts)->Arg(5000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadParagraphs(benchmark::State &state) {
    load(state, paragraphs(int(state.range(0)), ""));
}
BENCHMARK(BM_LoadParagraphs)->Arg(20000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_LoadNumberedItems(benchmark::State &state) {
    load(state, paragraphs(int(state.range(0)), "\\ls1"));
}
BENCHMARK(BM_LoadNumberedItems)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond);

void BM_LoadBulletedItems(benchmark::State &state) {
    load(state, paragraphs(int(state.range(0)), "\\ls2"));
}
BENCHMARK(BM_LoadBulletedItems)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return bench::runBenchmarks(argc, argv);
}
