// Reading the settings at start-up and writing them at close, on a vorkel.ini grown to
// 100 MB (lines of another program's sections and keys before the program's own) beside
// the same on the ordinary file of a few hundred bytes: a big file should cost one read
// and one write, not one per key.

#include "app/inistore.h"
#include "app/settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir &tempDir() {
    static QTemporaryDir dir;
    return dir;
}

const QByteArray kOwnSettings = "[Main]\r\nWidth=600\r\nHeight=500\r\nPanelH=200\r\nLeft=10\r\n"
                                "Top=20\r\nMaximized=0\r\n[Menu]\r\nTable=2\r\nPerenos=1\r\n";

// megabytes of foreign sections of twenty keys each, then the program's own keys.
QString iniOf(int megabytes) {
    const QString path = tempDir().filePath(QStringLiteral("vorkel-%1.ini").arg(megabytes));
    QByteArray bytes;
    bytes.reserve((qsizetype(megabytes) << 20) + 4096);
    for (int section = 0; bytes.size() < (qsizetype(megabytes) << 20); ++section) {
        bytes += "[Other" + QByteArray::number(section) + "]\r\n";
        for (int key = 0; key < 20; ++key)
            bytes += "Key" + QByteArray::number(key) + "=some value of another program\r\n";
    }
    bytes += kOwnSettings;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

void BM_StartAndClose(benchmark::State &state) {
    const QString path = iniOf(int(state.range(0)));
    for (auto _ : state) {
        app::IniStore store(path);
        const app::StartSettings start = app::readStartSettings(store);
        app::CloseSettings close;
        close.width = start.width + 1;
        close.height = start.height;
        benchmark::DoNotOptimize(app::writeCloseSettings(store, close));
    }
}
BENCHMARK(BM_StartAndClose)
    ->Arg(0)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
