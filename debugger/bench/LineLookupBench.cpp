// Loading the debug information of a generated 5,000-function ARM program and answering 100,000
// address-to-line lookups: ours, gdb-multiarch ("info line *ADDR" in one batch) and
// llvm-dwarfdump-14 --lookup (one address per run, so timed over a sample and scaled), each in a
// child process of its own, with wall time and peak memory and the ratios printed.
#include "DwarfFile.h"
#include "ElfDwarfFile.h"
#include "ElfDwarfFiles.h"
#include "ElfFile.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const int functionCount = 5000;
const int lookupCount = 100000;
// The factor for scaling is lookupCount / dwarfdumpSample, here 1,000.
const int dwarfdumpSample = 100;

struct Measure
{
    double seconds = 0;
    long peakKilobytes = 0;
    bool ok = false;
};

// Runs the work in a child process: its wall time and peak resident memory.
Measure inChild(const std::function<int()> &work)
{
    // A child must not write the parent's buffered text again.
    std::fflush(stdout);
    // The clock starts before the fork, so the time of a run includes creating the process and,
    // for a tool, loading its program.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    // _exit ends the child without running exit handlers or flushing stdio. Nothing the child
    // changes in memory reaches the parent; only the exit status and the resource usage come back.
    if (pid == 0)
        _exit(work());
    int status = 0;
    struct rusage usage{};
    // wait4 fills in the usage of this one child, where getrusage(RUSAGE_CHILDREN) would mix it
    // with the children waited for earlier.
    wait4(pid, &status, 0, &usage);
    Measure m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux gives ru_maxrss in kilobytes.
    m.peakKilobytes = usage.ru_maxrss;
    // A child ended by a signal counts as failed, and so does the 127 that runProgram returns when
    // the program cannot be started.
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return m;
}

// Replaces the calling process, so it belongs inside the work given to inChild; it returns only on
// failure.
int runProgram(const std::vector<std::string> &words, const char *output)
{
    std::vector<char *> argv;
    // The pointers refer to the strings in words, which stay alive because execvp either replaces
    // the process or returns here.
    for (const std::string &w : words)
        argv.push_back(const_cast<char *>(w.c_str()));
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // The redirected standard output stays in force across execvp; standard error still goes to
    // the terminal.
    if (output && !freopen(output, "w", stdout))
        return 1;
    execvp(argv[0], argv.data());
    return 127;
}

// Writes and compiles the program; an empty string tells that the build failed.
QString generateProgram(const QTemporaryDir &dir)
{
    QByteArray source = "volatile int sink;\n";
    // The factor runs from 1 to 7 and repeats: f0 multiplies by 1, f6 by 7 and f7 by 1 again. The
    // functions are not static, so the compiler keeps all of them although main calls only every
    // 97th, 52 in all.
    for (int i = 0; i < functionCount; ++i)
        source += "int f" + QByteArray::number(i) + "(int a, int b)\n{\n    int s = a;\n    for (int i = 0; i < b; ++i)\n"
                  "        s += i * " + QByteArray::number(i % 7 + 1) + ";\n    sink = s;\n    return s - b;\n}\n";
    source += "int main(void)\n{\n    int t = 0;\n";
    for (int i = 0; i < functionCount; i += 97)
        source += "    t += f" + QByteArray::number(i) + "(t, 3);\n";
    source += "    return t;\n}\n";
    const QString c = dir.filePath("large.c"), elf = dir.filePath("large.elf");
    QFile file(c);
    file.open(QIODevice::WriteOnly);
    file.write(source);
    file.close();
    const Measure built = inChild([&] {
        // Without the standard library there is no start-up code, so main is named as the entry.
        // The program is never run; only its debug information is read.
        return runProgram({"arm-none-eabi-gcc", "-mcpu=cortex-m3", "-mthumb", "-g", "-O1", "-nostdlib",
                           "-Wl,--entry=main", c.toStdString(), "-o", elf.toStdString()},
                          nullptr);
    });
    return built.ok ? elf : QString();
}

// A ratio above 1 means that ours did better: 2 s against our 0.5 s prints x4.0.
void print(const char *name, const Measure &m, const Measure &ours, const char *note)
{
    std::printf("%-34s %9.3f s %9ld KiB   time x%.1f of ours, memory x%.1f%s\n", name, m.seconds, m.peakKilobytes,
                m.seconds / ours.seconds, double(m.peakKilobytes) / double(ours.peakKilobytes), note);
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString elf = generateProgram(dir);
    if (elf.isEmpty()) {
        std::fprintf(stderr, "error: arm-none-eabi-gcc could not build the program\n");
        return 1;
    }
    // This load only finds the bounds of .text and is not part of any measured time.
    ElfFile probe(false, 0, 0);
    probe.load(Path(elf));
    const ElfSection *text = probe.findSection(QStringLiteral(".text"));
    // The seed is fixed, so repeated runs on the same build ask for the same addresses.
    std::mt19937 random(40);
    // Thumb instructions start on even addresses, so half offsets are drawn and doubled: a section
    // of 10 bytes gives picks 0 to 4 and offsets 0 to 8, all inside it.
    std::uniform_int_distribution<uint64_t> pick(0, (text->sh_size - 1) / 2);
    std::vector<uint64_t> addresses(lookupCount);
    for (uint64_t &a : addresses)
        a = text->sh_addr + 2 * pick(random);

    // Opening the file happens inside the child, so the measured time is loading plus all lookups,
    // as it is for gdb.
    const Measure ours = inChild([&] {
        ElfDwarfFiles files;
        ElfDwarfFile *file = files.open(Path(elf), true, 0, false, false, false, 0);
        if (!file)
            return 1;
        const SourceAddressMap &map = file->dwarf->sourceAddressMap;
        long found = 0;
        Path path;
        int32_t line;
        uint64_t from, to;
        for (uint64_t a : addresses)
            found += map.lineForRange(a, 0, ~uint64_t(0), path, line, from, to);
        std::fprintf(stderr, "ours: %ld of %d addresses have a line\n", found, lookupCount);
        files.release(file);
        return 0;
    });
    std::printf("%d functions, %d lookups, %s\n", functionCount, lookupCount, elf.toLocal8Bit().constData());
    std::printf("%-34s %9.3f s %9ld KiB\n", "ours (load + lookups)", ours.seconds, ours.peakKilobytes);

    if (!QStandardPaths::findExecutable(QStringLiteral("gdb-multiarch")).isEmpty()) {
        QByteArray commands;
        // QByteArray::number writes no prefix, so 0x is put before it: 32768 becomes "info line
        // *0x8000".
        for (uint64_t a : addresses)
            commands += "info line *0x" + QByteArray::number(qulonglong(a), 16) + "\n";
        const QString script = dir.filePath("lookups.gdb");
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        file.write(commands);
        file.close();
        // -nx keeps the user's gdb start-up files out of the measurement, and -batch ends gdb
        // after the script.
        const Measure gdb = inChild([&] {
            return runProgram({"gdb-multiarch", "-nx", "-batch", "-x", script.toStdString(), elf.toStdString()},
                              "/dev/null");
        });
        print("gdb-multiarch (one batch)", gdb, ours, gdb.ok ? "" : " (failed)");
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("llvm-dwarfdump-14")).isEmpty()) {
        Measure sample;
        // Starts true because the loop ands every run's result into it.
        sample.ok = true;
        for (int i = 0; i < dwarfdumpSample; ++i) {
            const Measure one = inChild([&] {
                return runProgram({"llvm-dwarfdump-14",
                                   "--lookup=0x" + QByteArray::number(qulonglong(addresses[size_t(i)]), 16).toStdString(),
                                   elf.toStdString()},
                                  "/dev/null");
            });
            sample.seconds += one.seconds;
            // The runs follow one another, so their times add up while the peak is the largest of
            // them.
            sample.peakKilobytes = std::max(sample.peakKilobytes, one.peakKilobytes);
            sample.ok &= one.ok;
        }
        Measure scaled = sample;
        // The product is taken in double before the division: a sample of 2.5 s for 100 addresses
        // becomes 2,500 s for 100,000. The start-up of every run is scaled along with it.
        scaled.seconds = sample.seconds * lookupCount / dwarfdumpSample;
        char note[96];
        std::snprintf(note, sizeof note, " (%d runs took %.3f s, scaled)", dwarfdumpSample, sample.seconds);
        print("llvm-dwarfdump-14 --lookup", scaled, ours, note);
    }
    return 0;
}
