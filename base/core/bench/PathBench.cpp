// Path values travel through signals, lists and maps: copying and comparing must stay cheap.
#include "Path.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

void pathCopy(benchmark::State &state)
{
    const Path path(QStringLiteral("/home/user/projects/demo/src/main.c"));
    for (auto _ : state) {
        Path copy = path;
        benchmark::DoNotOptimize(copy);
    }
}

void pathCompareNormalised(benchmark::State &state)
{
    // The paths differ only in their last character, so their common prefix is as long as it can
    // be.
    const Path a(QStringLiteral("/home/user/projects/demo/src/main.c")), b(QStringLiteral("/home/user/projects/demo/src/main.h"));
    for (auto _ : state)
        benchmark::DoNotOptimize(a < b);
}

void pathNormalise(benchmark::State &state)
{
    // Holds a single dot, a step up and a doubled slash, so the text is not in normal form
    // already.
    const QString text = QStringLiteral("/home/user/./projects/demo/../demo/src//main.c");
    for (auto _ : state)
        benchmark::DoNotOptimize(Path::normalised(text));
}

void pathInsertSorted(benchmark::State &state)
{
    std::vector<Path> names;
    // 7919 shares no factor with 1000, so each number below 1000 comes up once, in scattered
    // order: 0, 919, 838 and so on.
    for (int i = 0; i < state.range(0); ++i)
        names.emplace_back(QStringLiteral("/src/file%1.c").arg(i * 7919 % state.range(0)));
    for (auto _ : state) {
        // Starts empty in each iteration, so the vector's growth is timed as well.
        std::vector<Path> sorted;
        for (const Path &name : names)
            Path::insertSorted(sorted, name);
        benchmark::DoNotOptimize(sorted.data());
    }
}

BENCHMARK(pathCopy);
BENCHMARK(pathCompareNormalised);
BENCHMARK(pathNormalise);
BENCHMARK(pathInsertSorted)->Arg(1000);

}
