// Document files: writing and reading a 1M-character formatted RTF document (Cyrillic
// as \uN with fallback bytes, a few thousand format runs), and TXT load and save.

#include "benchmain.h"
#include "benchtext.h"
#include "documents/documentfile.h"
#include "documents/rtfreader.h"
#include "documents/rtfwriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <benchmark/benchmark.h>

namespace {

// With runs of 250 characters this gives the 4,000 format runs of fillFormatted().
constexpr int kChars = 1000000;

// Russian prose-like text with a paragraph break about every 300 characters.
QString russianText(int length) {
    // The last two words hold braces and a backslash, which RTF uses as syntax, so the writer has
    // to escape them and the reader to restore them.
    return bench::proseText(length,
                            {u"Щука",   u"плывёт", u"по",     u"реке,",  u"а",      u"ёж",
                             u"съел",   u"хлеб.",  u"Эхо",    u"юности", u"звучит", u"в",
                             u"ЧАЩЕ",   u"—",      u"вьюга!", u"Жизнь",  u"цветёт", u"и",
                             u"шумит;", u"Объём",  u"1998",   u"года.",  u"{x}",    u"\\path"},
                            300);
}

// About 4 000 format runs of fonts, sizes, styles and colours, and a few bulleted and
// centred paragraphs.
void fillFormatted(QTextDocument &document) {
    // Runs that set no family or size of their own fall back to this font.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(10);
    document.setDefaultFont(font);
    const QString text = russianText(kChars);
    QTextCursor c(&document);
    c.beginEditBlock();
    const QColor colours[] = {Qt::red, Qt::darkBlue, QColor(0, 128, 0), QColor(90, 60, 30)};
    const qsizetype runLength = 250;
    int run = 0;
    // The different divisors make the properties overlap in changing combinations. Run 15, for
    // example, is bold, italic, 14 points (8 + 15 % 9) and in the last colour, with the default
    // family and no background.
    for (qsizetype at = 0; at < text.size(); at += runLength, ++run) {
        QTextCharFormat f;
        if (run % 2)
            f.setFontWeight(QFont::Bold);
        if (run % 3 == 0)
            f.setFontItalic(true);
        if (run % 5 == 0)
            f.setFontPointSize(8 + run % 9);
        if (run % 7 == 0)
            f.setFontFamilies({QStringLiteral("Times New Roman")});
        if (run % 4)
            f.setForeground(colours[run % 4]);
        if (run % 11 == 0)
            f.setBackground(Qt::yellow);
        // The run is split by hand because each new paragraph needs its own block format. "ab\ncd"
        // puts "ab" into the current paragraph, opens a new one and puts "cd" there; a run without
        // a break gives one piece and no new block.
        const QStringList lines = text.mid(at, runLength).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                // Passing a fresh format stops the new paragraph from inheriting the alignment or
                // list membership of the one before.
                QTextBlockFormat block;
                block.setAlignment(run % 13 == 0 ? Qt::AlignHCenter : Qt::AlignLeft);
                c.insertBlock(block);
                // createList() turns the current block into the first item of a new list, so it
                // must follow insertBlock(), and each bullet is a list of its own.
                if (run % 17 == 0)
                    c.createList(QTextListFormat::ListDisc);
            }
            c.insertText(lines[i], f);
        }
    }
    c.endEditBlock();
}

// Built on the first call and then shared, since the library may run a benchmark function several
// times to settle its iteration count. Callers fetch it before their timed loops, and the const
// reference keeps them from altering one another's input.
const QTextDocument &formattedDocument() {
    static QTextDocument *document = [] {
        auto *d = new QTextDocument;
        fillFormatted(*d);
        return d;
    }();
    return *document;
}

// Call it after the timed loop, with the size of one output or input; the totals are multiplied up
// here. Qt counts the final paragraph separator as a character, hence the minus one: an empty
// document reports 0.
void report(benchmark::State &state, const QTextDocument &document, qsizetype bytes) {
    state.SetItemsProcessed(state.iterations() * (document.characterCount() - 1));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["chars"] = double(document.characterCount() - 1);
    state.counters["blocks"] = double(document.blockCount());
    state.counters["bytes"] = double(bytes);
}

void BM_WriteRtf(benchmark::State &state) {
    const QTextDocument &document = formattedDocument();
    // Declared outside the loop so that the last result is still there to give its size.
    QByteArray rtf;
    for (auto _ : state) {
        rtf = documents::writeRtf(document);
        benchmark::DoNotOptimize(rtf.data());
    }
    report(state, document, rtf.size());
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

void BM_ReadRtf(benchmark::State &state) {
    // The input comes from our own writer, so a change in writeRtf() also changes what this
    // benchmark reads.
    const QByteArray rtf = documents::writeRtf(formattedDocument());
    QTextDocument document;
    for (auto _ : state) {
        documents::readRtf(rtf, &document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    // The counts come from the document just read, not from the source, so text lost in reading
    // would show in the counters.
    report(state, document, rtf.size());
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

// The open command's whole load: detection, undo pause and reading into the pane.
void BM_LoadRtfDocument(benchmark::State &state) {
    const QByteArray rtf = documents::writeRtf(formattedDocument());
    QTextDocument document;
    documents::LoadInfo info;
    // Only the bytes are passed, with no file name or format, so the loader has to tell from them
    // that this is RTF.
    for (auto _ : state)
        documents::loadDocumentBytes(rtf, &document, &info);
    report(state, document, rtf.size());
}
BENCHMARK(BM_LoadRtfDocument)->Unit(benchmark::kMillisecond);

// Uses the same formatted document as the RTF writer, so the two saves compare on equal text.
void BM_SaveTxt(benchmark::State &state) {
    const QTextDocument &document = formattedDocument();
    QByteArray txt;
    for (auto _ : state) {
        txt = documents::saveDocumentBytes(document, documents::Format::Txt,
                                           documents::Encoding::Ansi);
        benchmark::DoNotOptimize(txt.data());
    }
    report(state, document, txt.size());
}
BENCHMARK(BM_SaveTxt)->Unit(benchmark::kMillisecond);

void BM_LoadTxt(benchmark::State &state) {
    // This input is UTF-8 with a byte order mark while BM_SaveTxt writes Ansi, so compare the two
    // by characters rather than by bytes: a Cyrillic letter takes two bytes here.
    const QByteArray txt = documents::saveDocumentBytes(formattedDocument(), documents::Format::Txt,
                                                        documents::Encoding::Utf8Bom);
    QTextDocument document;
    documents::LoadInfo info;
    for (auto _ : state)
        documents::loadDocumentBytes(txt, &document, &info);
    report(state, document, txt.size());
}
BENCHMARK(BM_LoadTxt)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return bench::runBenchmarks(argc, argv);
}
