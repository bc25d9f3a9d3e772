// Loading the symbol table of large ELF files against arm-none-eabi-nm and readelf -s, in the
// same run, with the ratios to the faster peer: newlib's libc.a and libm.a linked whole into one
// relocatable object, and a generated -g3 program with a function and a data section per symbol.
#include "ElfFile.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// An existing file at these paths is reused without a look at its contents, so delete it after
// changing how it is made.
const char *const newlibInput = "/tmp/quenmark-elf-bench-newlib.o";
const char *const generatedInput = "/tmp/quenmark-elf-bench-generated.o";

// Ends the whole process on a nonzero status, so a command that fails is never timed as if it had
// done its work.
void run(const std::string &command)
{
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
}

// Made once and kept between runs; the generated program takes a while to compile.
const char *input(int which)
{
    // The static initializer runs on the first call only, whichever benchmark makes it; later
    // calls just choose a path.
    static const bool ready = [] {
        if (!QFileInfo::exists(QString::fromLatin1(newlibInput))) {
            const std::string lib = "/usr/lib/arm-none-eabi/lib/thumb/v7e-m+fp/hard/";
            // Both archives are taken whole and may define the same symbol, which would otherwise
            // stop the linker. Its messages are discarded, but run() still sees its exit status.
            run("arm-none-eabi-ld -r --allow-multiple-definition --whole-archive " + lib + "libc.a " + lib +
                "libm.a -o " + newlibInput + " 2>/dev/null");
        }
        if (!QFileInfo::exists(QString::fromLatin1(generatedInput))) {
            const std::string source = std::string(generatedInput) + ".c";
            FILE *out = std::fopen(source.c_str(), "w");
            // The index goes into names and constants alike, so round 7 defines variable_7 and a
            // helper that multiplies by 7.
            for (int i = 0; i < 12000; ++i)
                std::fprintf(out,
                             "int variable_%d = %d;\nstatic int helper_%d(int x) { return x * %d + variable_%d; }\n"
                             "int function_with_a_longer_name_%d(int y) { return helper_%d(y) + %d; }\n",
                             i, i, i, i, i, i, i, i);
            std::fclose(out);
            run("arm-none-eabi-gcc -mcpu=cortex-m4 -mthumb -O1 -g3 -ffunction-sections -fdata-sections -c " + source +
                " -o " + generatedInput);
        }
        return true;
    }();
    (void)ready;
    return which == 0 ? newlibInput : generatedInput;
}

void loadSymbols(benchmark::State &state)
{
    // The input is prepared before the timed loop, so linking or compiling it does not count.
    const char *path = input(int(state.range(0)));
    size_t symbols = 0;
    for (auto _ : state) {
        // A new object per iteration keeps an earlier load from being reused; its construction and
        // destruction are part of the time.
        ElfFile elf(false, 0, 0);
        elf.load(Path(path));
        symbols = elf.symbolCount();
        benchmark::DoNotOptimize(elf.symbolsByName.data());
    }
    state.counters["symbols"] = double(symbols);
}

void runProgram(benchmark::State &state, const std::string &program)
{
    // The time covers the shell and process start as well as the program's work. Discarding the
    // output keeps terminal speed out of it.
    const std::string command = program + " " + input(int(state.range(0))) + " > /dev/null";
    for (auto _ : state)
        run(command);
}

void elfinspectSorted(benchmark::State &state)
{
    // The installed program is what runs, so install a new build before measuring it.
    runProgram(state, QUENMARK_INSTALL_DIR "/bin/elfinspect -symbols-sorted");
}

void nmPeer(benchmark::State &state)
{
    runProgram(state, "arm-none-eabi-nm");
}

void readelfPeer(benchmark::State &state)
{
    runProgram(state, "arm-none-eabi-readelf -s");
}

// The work of the other three benchmarks happens in child processes, which this process's CPU time
// would miss, hence real time. The iteration count and the real-time setting become part of each
// run's name, and time() looks for exactly that name.
BENCHMARK(loadSymbols)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(elfinspectSorted)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(nmPeer)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(readelfPeer)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each run's time per iteration so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The library accumulates seconds over all iterations: 2 s over 5 iterations is stored as
        // 0.4.
        for (const Run &r : runs)
            seconds[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }

    double time(const char *name, int input) const
    {
        // Builds names such as "nmPeer/0/iterations:5/real_time"; a run that was filtered out
        // gives 0.
        const auto it = seconds.find(std::string(name) + "/" + std::to_string(input) + "/iterations:5/real_time");
        return it == seconds.end() ? 0 : it->second;
    }

    void printRatios() const
    {
        for (int i = 0; i < 2; ++i) {
            const double nm = time("nmPeer", i), readelf = time("readelfPeer", i);
            const double faster = std::min(nm, readelf);
            // Zero means that a peer did not run, so there is nothing to divide by. With nm at 120
            // ms and readelf at 150 ms, a 60 ms run prints 0.50.
            if (faster <= 0)
                continue;
            std::printf("%s: elfinspect -symbols-sorted / faster peer %.2f, ElfFile::load / faster peer %.2f "
                        "(nm %.0f ms, readelf -s %.0f ms)\n",
                        i == 0 ? "newlib libc.a+libm.a" : "generated -g3 program",
                        time("elfinspectSorted", i) / faster, time("loadSymbols", i) / faster, nm * 1000,
                        readelf * 1000);
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The ratios need the times of all the runs, so they are printed only after this returns.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    return 0;
}
