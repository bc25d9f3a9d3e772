// Reading a child's output through Process against the shell's own pipe into wc -l, on the
// same generator in the same run: 200 MB of short lines.
#include "Process.h"
#include "SystemServices.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

const std::string generator = "yes 'arm-none-eabi-gcc -c main.c -o main.o' | head -c 200000000";

// Counts lines and their bytes, as a build log would see them arrive.
class LineCounter : public Process
{
public:
    long lines = 0;

protected:
    void output(bool, const char *) override { ++lines; }
};

// Totals over all runs, for the ratio of the means.
double processSeconds = 0, shellSeconds = 0;
int processRuns = 0, shellRuns = 0;

void BM_ProcessLines(benchmark::State &state)
{
    for (auto _ : state) {
        LineCounter counter;
        std::vector<std::string> words{"sh", "-c", generator};
        const uint64_t start = QTx::monotonicTimeMilliseconds();
        if (counter.start(words, nullptr, true, false) != 0) {
            state.SkipWithError("could not start the generator");
            return;
        }
        int status;
        while (counter.poll(status) == 1) {
        }
        const double seconds = double(QTx::monotonicTimeMilliseconds() - start) / 1000;
        processSeconds += seconds;
        ++processRuns;
        state.SetIterationTime(seconds);
        state.counters["lines"] = double(counter.lines);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 200000000);
}

void BM_ShellWcLines(benchmark::State &state)
{
    const std::string command = "sh -c \"" + generator + " | wc -l\" >/dev/null";
    for (auto _ : state) {
        const uint64_t start = QTx::monotonicTimeMilliseconds();
        if (system(command.c_str()) != 0) {
            state.SkipWithError("the shell pipeline failed");
            return;
        }
        const double seconds = double(QTx::monotonicTimeMilliseconds() - start) / 1000;
        shellSeconds += seconds;
        ++shellRuns;
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 200000000);
    // Registered after the Process run, so its mean is known here: the ratio of the means.
    if (processRuns > 0 && shellRuns > 0)
        state.counters["Process/shell"] = (processSeconds / processRuns) / (shellSeconds / shellRuns);
}

BENCHMARK(BM_ProcessLines)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShellWcLines)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
