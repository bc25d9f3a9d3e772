// Reading the largest SVD file of the shared test data, as the IDE does for a project's device;
// tools/svdconv/bench/svd_read_bench.py runs it beside Python's readers of the same file.
#include "CortexMSVDFile.h"
#include "SystemMacros.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {
QString largestSvdFile()
{
    // The first root holding an .svd file wins, even if the second has a larger one; QDir::Size
    // sorts the largest first.
    for (const QString &root : {QStringLiteral(QUENMARK_SOURCE_DIR "/../shared/testdata/svd"),
                                QStringLiteral("/work/shared/testdata/svd")}) {
        const QFileInfoList files = QDir(root).entryInfoList({"*.svd"}, QDir::Files, QDir::Size);
        if (!files.isEmpty())
            return files.first().filePath();
    }
    return QString();
}

void BM_ReadLargestSvd(benchmark::State &state)
{
    // Looked up before the timed loop, so the directory scan is not measured.
    const QString file = largestSvdFile();
    if (file.isEmpty()) {
        state.SkipWithError("no SVD test data");
        return;
    }
    int64_t registers = 0;
    for (auto _ : state) {
        // Every iteration builds and destroys its own map, so the time covers the load, the
        // register count and freeing the tree.
        SystemMacros macros;
        CortexMSVDFile map(&macros);
        if (!map.load(file, 0, nullptr)) {
            state.SkipWithError(map.errorText);
            return;
        }
        QLinkedList<MemoryMapElement *> found;
        MemoryMap::collectElements(map.rootElement(), MemoryMapElement::Register, false, found);
        registers = found.size();
    }
    rusage usage{};
    // Linux reports ru_maxrss in kilobytes, hence the division by 1024; it is the peak of the
    // whole process, not of one iteration.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["registers"] = double(registers);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
    state.SetLabel(QFileInfo(file).fileName().toStdString());
}
}

BENCHMARK(BM_ReadLargestSvd)->Iterations(50)->Unit(benchmark::kMillisecond);
