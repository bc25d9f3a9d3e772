// Formatting rate of the target printf engine against the host's snprintf on the same formats.
#include "TargetPrintf.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

struct BenchArguments : FormatArguments
{
    BenchArguments()
    {
        // The callbacks keep no position and give the same value at each call, so one set of
        // arguments serves all iterations. The low 32 bits of the integer are 0xfffe1dc0, the same
        // as the host's -123456u.
        nextInt = nextLong = nextLongLong = nextPointer = [](FormatArguments *) { return uint64_t(-123456); };
        nextDouble = [](FormatArguments *) { return 3.14159265358979; };
        nextString = [](FormatArguments *) { return "text"; };
        longIs64Bit = 0;
    }
};

// Seven conversions; hostSnprintf must pass seven arguments of matching types in this order.
const char *const kFormat = "%d %08x %s %-6u|%.3f %e %g\n";

void targetEngine(benchmark::State &state)
{
    char buffer[256];
    BenchArguments args;
    for (auto _ : state) {
        // A new sink for each iteration, so no state of the previous output carries over.
        FormatSink sink;
        sink.buffer = buffer;
        sink.capacity = sizeof buffer;
        benchmark::DoNotOptimize(formatTargetOutput(&sink, kFormat, &args));
    }
}

void hostSnprintf(benchmark::State &state)
{
    char buffer[256];
    for (auto _ : state)
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, kFormat, -123456, -123456u, "text",
                                               -123456u, 3.14159265358979, 3.14159265358979,
                                               3.14159265358979));
}

} // namespace

BENCHMARK(targetEngine);
BENCHMARK(hostSnprintf);
BENCHMARK_MAIN();
