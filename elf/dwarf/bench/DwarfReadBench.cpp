// Reading every unit, entry and line table of a large generated -g3 C++ program for ARM,
// against llvm-dwarfdump-14 --debug-info --debug-line to /dev/null in the same run. The
// "ratio" counter is our time over the peer's; "peak_rss_mb" is this process's peak memory.
#include "DwarfFile.h"
#include "ElfFile.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

namespace {

const char *const program = "/tmp/quenmark-dwarf-bench/program.elf";
const int translationUnits = 240;

// A command that fails ends the whole process, so no figures come from a half-made program or a
// peer that did not run.
void run(const std::string &command)
{
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
}

// One shared header of macros, templates and classes (so -g3 carries its macros into every
// unit), and units that instantiate and call them. Made once and kept between runs.
const char *input()
{
    // The static runs the generator at most once per process, and an existing program file skips
    // it altogether. A change to the generated sources therefore shows only after that file is
    // removed.
    static const bool ready = [] {
        if (QFileInfo::exists(QString::fromLatin1(program)))
            return true;
        run("mkdir -p /tmp/quenmark-dwarf-bench");
        FILE *header = std::fopen("/tmp/quenmark-dwarf-bench/shared.h", "w");
        for (int i = 0; i < 400; ++i)
            std::fprintf(header, "#define SHARED_SETTING_%d (%d * 3 + 1)\n", i, i);
        std::fprintf(header, "namespace shared {\n");
        for (int i = 0; i < 60; ++i)
            std::fprintf(header,
                         "template <typename T> struct Box%d { T value; int tag; T get() const { return value + T(tag); }"
                         " void set(T v) { value = v; tag = %d; } };\n"
                         "enum class Mode%d { Off, On, Auto = %d };\n",
                         i, i, i, i);
        std::fprintf(header, "}\n");
        std::fclose(header);
        std::string objects;
        for (int u = 0; u < translationUnits; ++u) {
            const std::string name = "/tmp/quenmark-dwarf-bench/unit" + std::to_string(u);
            FILE *out = std::fopen((name + ".cpp").c_str(), "w");
            std::fprintf(out, "#include \"shared.h\"\nnamespace unit%d {\n", u);
            // The indices stay within what shared.h defines: box and mode numbers are taken modulo
            // 60, and f * 7 reaches 273 of the 400 settings. Adding `u` makes units instantiate
            // different boxes, so compute39 uses Box39 in unit 0 and Box9 in unit 30. Tables have
            // 4 + f elements, at least the four that `i & 3` can reach.
            for (int f = 0; f < 40; ++f)
                std::fprintf(out,
                             "struct Record%d { int a; short b; shared::Box%d<long> box; };\n"
                             "static Record%d table%d[%d];\n"
                             "int compute%d(int x) { shared::Box%d<int> b{}; b.set(x); int s = 0;"
                             " for (int i = 0; i < x; ++i) { s += b.get() * SHARED_SETTING_%d; table%d[i & 3].a = s; }"
                             " return s + int(shared::Mode%d::Auto); }\n",
                             f, f % 60, f, f, 4 + f, f, (f + u) % 60, (f * 7) % 400, f, f % 60);
            // This function lies outside the unit's namespace, so its number keeps the name unique
            // at link time.
            std::fprintf(out, "}\nint entry%d(int x) { return unit%d::compute0(x) + unit%d::compute39(x); }\n", u, u, u);
            std::fclose(out);
            objects += " " + name + ".o";
        }
        run("cd /tmp/quenmark-dwarf-bench && ls unit*.cpp | xargs -P 8 -I{} sh -c "
            "'arm-none-eabi-g++ -mcpu=cortex-m4 -mthumb -O1 -g3 -fno-exceptions -fno-rtti -c {} -o $(basename {} .cpp).o'");
        // No start-up code or library is linked, and references left open are let through: the
        // program is only read, not run.
        run("arm-none-eabi-g++ -mcpu=cortex-m4 -mthumb -nostdlib -Wl,--entry=0 -Wl,--unresolved-symbols=ignore-all"
            + objects + " -o " + program);
        return true;
    }();
    (void)ready;
    return program;
}

// Every unit's entries and every line table (the loader runs the line programs).
size_t readAll(const char *path)
{
    ElfFile elf(false, 0, 0);
    elf.load(Path(path));
    DwarfFile dwarf(elf.byteOrder(), !elf.is64());
    dwarf.load(&elf, 0, false, true, true);
    size_t entries = 0;
    for (const auto &unit : dwarf.compileUnits) {
        unit->entries();
        entries += unit->allEntries.size();
    }
    // Keeps the optimizer from treating the line table as unused.
    benchmark::DoNotOptimize(dwarf.sourceAddressMap.rowList().data());
    return entries;
}

double seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void readDwarf(benchmark::State &state)
{
    const char *path = input();
    const std::string peer = std::string("llvm-dwarfdump-14 --debug-info --debug-line ") + path + " > /dev/null";
    // The best run of each side counts, which damps noise from other processes; the high start
    // values lose to any real time.
    double ours = 1e9, theirs = 1e9;
    size_t entries = 0;
    for (auto _ : state) {
        ours = std::min(ours, seconds([&] { entries = readAll(path); }));
        // The peer runs outside the benchmark's own clock, so the reported time is ours alone. Its
        // figure includes starting the shell and the process.
        state.PauseTiming();
        theirs = std::min(theirs, seconds([&] { run(peer); }));
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["entries"] = double(entries);
    state.counters["ours_s"] = ours;
    state.counters["peer_s"] = theirs;
    // Below 1 means we are faster: 0.5 s against 2 s gives 0.25.
    state.counters["ratio"] = ours / theirs;
    // Linux reports ru_maxrss in KiB, so this is MiB. RUSAGE_SELF leaves out the peer, which is a
    // child process.
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["file_mb"] = double(QFileInfo(QString::fromLatin1(path)).size()) / 1048576.0;
}

} // namespace

BENCHMARK(readDwarf)->Unit(benchmark::kMillisecond)->Iterations(3);
