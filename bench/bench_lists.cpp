// A long numbered list against the same number of plain paragraphs, after loading: the
// copy pass ("Rus -> Translit"), a TXT save, an RTF save and laying it out in a pane
// (each run once with items, once with paragraphs, so the two compare in one run).
// BM_BuildList builds the list in our document and in a stock QTextDocument side by side:
// on a Qt whose own list no longer costs the square of its length, the two rows meet, and
// documents::TextList is no longer needed.

#include "benchmain.h"
#include "documents/documentfile.h"
#include "documents/richclipboard.h"
#include "documents/rtfwriter.h"
#include "documents/textdocument.h"
#include "engine/textpass.h"
#include "ui/paneformat.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// `items` Russian paragraphs; with listed != 0 all of them items of one numbered list.
std::unique_ptr<QTextDocument> document(int items, bool listed) {
    auto document = std::make_unique<documents::TextDocument>();
    QTextCursor c(document.get());
    c.beginEditBlock();
    if (listed)
        c.createList(QTextListFormat::ListDecimal);
    for (int i = 0; i < items; ++i) {
        if (i > 0)
            c.insertBlock();
        c.insertText(QStringLiteral("Пункт списка номер %1").arg(i + 1));
    }
    c.endEditBlock();
    return document;
}

// Building a list of `items` paragraphs: kind 0 plain paragraphs and 1 a numbered list in
// our document, 2 the same list in a stock QTextDocument.
void BM_BuildList(benchmark::State &state) {
    static const char *const kLabels[] = {"plain paragraphs", "numbered items",
                                          "numbered items, stock QTextDocument"};
    const int items = int(state.range(0));
    const int kind = int(state.range(1));
    for (auto _ : state) {
        std::unique_ptr<QTextDocument> built;
        if (kind == 2)
            built = std::make_unique<QTextDocument>();
        else
            built = std::make_unique<documents::TextDocument>();
        QTextCursor c(built.get());
        c.beginEditBlock();
        if (kind != 0)
            c.createList(QTextListFormat::ListDecimal);
        for (int i = 0; i < items; ++i) {
            if (i > 0)
                c.insertBlock();
            c.insertText(QStringLiteral("Пункт списка номер %1").arg(i + 1));
        }
        c.endEditBlock();
        benchmark::DoNotOptimize(built->blockCount());
    }
    state.SetItemsProcessed(state.iterations() * items);
    state.SetLabel(kLabels[kind]);
}

const char *label(const benchmark::State &state) {
    return state.range(1) ? "numbered items" : "plain paragraphs";
}

void BM_CopyPass(benchmark::State &state) {
    const auto source = document(int(state.range(0)), state.range(1));
    documents::TextDocument target;
    const engine::UserTables tables;
    engine::QuietHost host;
    for (auto _ : state)
        engine::copyPass(*source, target, engine::Direction::ToLatin,
                         [] { return engine::Table::Gost; }, tables, host, {});
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(label(state));
}

void BM_SaveTxt(benchmark::State &state) {
    const auto source = document(int(state.range(0)), state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(documents::saveDocumentBytes(*source, documents::Format::Txt,
                                                              documents::Encoding::Utf8));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(label(state));
}

void BM_SaveRtf(benchmark::State &state) {
    const auto source = document(int(state.range(0)), state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(documents::saveDocumentBytes(*source, documents::Format::Rtf,
                                                              documents::Encoding::Utf8));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(label(state));
}

// A paste of the list as RTF from another program, and a copy of it to the clipboard.
void BM_PasteRtf(benchmark::State &state) {
    const auto source = document(int(state.range(0)), state.range(1));
    QMimeData data;
    data.setData(QStringLiteral("text/rtf"), documents::writeRtf(*source));
    for (auto _ : state) {
        documents::TextDocument pane;
        QTextCursor cursor(&pane);
        documents::insertMimeData(cursor, &data);
        benchmark::DoNotOptimize(pane.blockCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(label(state));
}

void BM_CopyToClipboard(benchmark::State &state) {
    const auto source = document(int(state.range(0)), state.range(1));
    QTextCursor all(source.get());
    all.select(QTextCursor::Document);
    for (auto _ : state)
        delete documents::mimeDataFor(all);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(label(state));
}

// The pane lays the whole document out to know its height.
void BM_PaneLayout(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTextEdit pane;
        pane.resize(600, 400);
        QTextDocument *doc = document(int(state.range(0)), state.range(1)).release();
        doc->setParent(&pane);
        state.ResumeTiming();
        pane.setDocument(doc);
        benchmark::DoNotOptimize(doc->documentLayout()->documentSize());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(label(state));
}

BENCHMARK(BM_BuildList)->ArgsProduct({{2000, 5000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPass)->ArgsProduct({{100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTxt)->ArgsProduct({{100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRtf)->ArgsProduct({{100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteRtf)->ArgsProduct({{5000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyToClipboard)->ArgsProduct({{5000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneLayout)->ArgsProduct({{20000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return bench::runBenchmarks(argc, argv);
}
