// The engine against ninja on the generated 20 x 500-file solution, built with the same
// arm-none-eabi-gcc commands in the same run: a full build with 8 building threads against
// "ninja -j8", and no-op builds (everything up to date) against ninja's. Prints the times, the
// ratios and the peak memory of this process. BM_SchedulingAgainstNinja builds the same solution
// with a stand-in compiler that sleeps a fixed time, so the figures are those of the scheduling
// alone, whatever else loads the machine: how many of N threads were busy, and how long a slot
// stood idle between one command's end and the next one's start.
#include "build/tests/CommandProjectSystem.h"
#include "project/bench/GeneratedSolution.h"
#include "Idler.h"
#include "ProcessBuilder.h"
#include "ProjectElement.h"
#include "ProjectSystemBuilder.h"
#include "SystemMacros.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <numeric>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>

namespace {
const QString kDebug = QStringLiteral("Debug");

// Records the commands of an export, for the ninja file.
class CommandRecorder : public Builder
{
public:
    struct Command
    {
        QString directory;
        QStringList arguments;
        QString output;
    };
    void runCommand(const QString &directory, const QStringList &arguments, const QString &output) override
    {
        // These commands are left out of the ninja file; ninja creates the parent folder of an
        // output itself before it runs the command.
        if (arguments.value(0) != QLatin1String("dirmake"))
            commands.push_back({directory, arguments, output});
    }
    std::vector<Command> commands;
};

// Escapes a path for a build line. The dollar sign has to be replaced first, since the other two
// replacements insert dollars of their own: "a b:$c" becomes "a$ b$:$$c".
QString ninjaPath(QString path)
{
    return path.replace(QLatin1Char('$'), QLatin1String("$$")).replace(QLatin1Char(' '), QLatin1String("$ "))
        .replace(QLatin1Char(':'), QLatin1String("$:"));
}

// Puts a word in single quotes for the shell, closing and reopening them around a quote inside it:
// it's becomes 'it'\''s'.
QString shellWord(const QString &word)
{
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Writes one build statement for each recorded command. Compile statements name a dependency file,
// from which ninja learns the headers; archive statements have only their listed inputs.
void writeNinjaFile(const QString &directory, const std::vector<CommandRecorder::Command> &commands)
{
    QString text = QStringLiteral("rule compile\n  command = $cmd\n  deps = gcc\n  depfile = $dep\n"
                                  "rule archive\n  command = $cmd\n");
    for (const CommandRecorder::Command &command : commands) {
        QStringList words;
        for (const QString &argument : command.arguments)
            words.append(shellWord(argument));
        // Ninja runs commands from its own folder, so each one first changes to the folder it was
        // recorded with; relative arguments would otherwise point elsewhere.
        const QString line = QStringLiteral("cd ") + shellWord(command.directory) + QStringLiteral(" && ") +
                             words.join(QLatin1Char(' '));
        const bool compile = command.arguments.contains(QStringLiteral("-c"));
        // A compile command has one input, the argument after -c. For an archive command
        // everything from the fourth argument on is an input. Relative names are made absolute,
        // because ninja would resolve them against the folder of the build file.
        QStringList inputs;
        if (compile)
            inputs.append(QDir(command.directory)
                              .absoluteFilePath(command.arguments.value(command.arguments.indexOf(QStringLiteral("-c")) + 1)));
        else
            for (const QString &input : command.arguments.mid(3))
                inputs.append(QDir::isAbsolutePath(input) ? input : command.directory + QLatin1Char('/') + input);
        QStringList escaped;
        for (const QString &input : inputs)
            escaped.append(ninjaPath(input));
        // The paths need the full escaping, while in the command only dollars are doubled: spaces
        // and colons are plain text in a variable's value.
        text += QStringLiteral("build ") + ninjaPath(command.output) + (compile ? QStringLiteral(": compile ")
                                                                                 : QStringLiteral(": archive ")) +
                escaped.join(QLatin1Char(' ')) + QStringLiteral("\n  cmd = ") +
                QString(line).replace(QLatin1Char('$'), QLatin1String("$$")) + QLatin1Char('\n');
        // The dependency file is the one the compiler is told to write by -MF. Both names must
        // agree, or ninja would have no header information and would not find the target up to
        // date.
        if (compile)
            text += QStringLiteral("  dep = ") +
                    ninjaPath(command.arguments.value(command.arguments.indexOf(QStringLiteral("-MF")) + 1)) +
                    QLatin1Char('\n');
    }
    QFile file(directory + QStringLiteral("/build.ninja"));
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
}

// Gives each project one header that all of its files include. The file number replaces both
// markers in the text, so file 3 defines f3 and adds 3.
void writeSources(const QString &directory)
{
    for (int p = 0; p < kProjects; ++p) {
        const QString project = directory + QStringLiteral("/p%1").arg(p);
        QDir().mkpath(project + QStringLiteral("/src"));
        QDir().mkpath(project + QStringLiteral("/inc"));
        QFile header(project + QStringLiteral("/inc/common.h"));
        header.open(QIODevice::WriteOnly);
        header.write("int shared(int);\n");
        for (int f = 0; f < kFilesPerProject; ++f) {
            QFile source(project + QStringLiteral("/src/file%1.c").arg(f));
            source.open(QIODevice::WriteOnly);
            source.write(QStringLiteral("#include \"common.h\"\nint f%1(int x) { return shared(x) + %1; }\n")
                             .arg(f)
                             .toUtf8());
        }
    }
}

// The generated solution with its sources in a temporary directory, loaded, and the commands an
// export of it gives.
struct BenchSolution
{
    // The order matters: the solution file is written before it is loaded, and the export comes
    // last because it needs the loaded projects. The recorder is a member, so the commands remain
    // after the exporter is gone.
    BenchSolution() : system(&macros, nullptr, true, true)
    {
        const QString solutionFile =
            writeGeneratedSolution(root(), "c_preprocessor_definitions", "c_user_include_directories");
        writeSources(root());
        system.expandTemplatedProjects(solutionFile, nullptr, nullptr, nullptr, true);
        ProjectSystemBuilder exporter(&system);
        exporter.exportBuild(system.solution, kDebug, &recorder, &idler, false, true, false);
    }
    QString root() const { return directory.path(); }

    // Declared first and so destroyed last: the files stay on disk for as long as the system that
    // was loaded from them.
    QTemporaryDir directory;
    SystemMacros macros;
    CommandProjectSystem system;
    CommandRecorder recorder;
    Idler idler;
};

// Wall time of one call, including any processes it waits for.
double seconds(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Sorts its own copy. With an even count it gives the upper of the two middle values, and the list
// must not be empty, since the middle element is read without a check.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Deletes the output folder of each project, such as "p3/P3 Debug", so that the next build is a
// full one. The sources and the ninja file are left alone.
void removeOutputs(const QString &directory)
{
    for (int p = 0; p < kProjects; ++p)
        QDir(directory + QStringLiteral("/p%1/P%1 Debug").arg(p)).removeRecursively();
}

// Ninja's normal output is discarded, so writing to a terminal is no part of the measured time.
int runNinja(const QString &directory, const char *jobs)
{
    const QString command = QStringLiteral("ninja -C ") + shellWord(directory) + QStringLiteral(" ") +
                            QLatin1String(jobs) + QStringLiteral(" > /dev/null");
    return std::system(command.toLocal8Bit().constData());
}

void BM_EngineAgainstNinja(benchmark::State &state)
{
    BenchSolution bench;
    const QString root = bench.root();
    CommandProjectSystem &system = bench.system;
    Idler &idler = bench.idler;
    // The ninja file is made from the commands the engine itself exported, so both sides run the
    // same compiler calls.
    writeNinjaFile(root, bench.recorder.commands);

    // One list owns the process builders, and the other holds the plain pointers in the array form
    // that build() takes, one for each of the 8 threads.
    std::vector<std::unique_ptr<ProcessBuilder>> builders;
    std::vector<Builder *> slotBuilders;
    for (int i = 0; i < 8; ++i) {
        builders.push_back(std::make_unique<ProcessBuilder>());
        slotBuilders.push_back(builders.back().get());
    }
    int result = 0;
    // Each call makes a new engine object, so collecting the jobs is part of the measured time.
    // The outcome is left in the variable outside, which the next call overwrites.
    const auto engineBuild = [&] {
        ProjectSystemBuilder engine(&system);
        result = engine.build(system.solution, kDebug, 8, slotBuilders.data(), &idler, BuildFlag::Quiet, true, false);
    };
    for (auto _ : state) {
        removeOutputs(root);
        // Ninja starts without outputs, and its no-op runs follow at once, while everything is up
        // to date.
        const double ninjaFull = seconds([&] { runNinja(root, "-j8"); });
        std::vector<double> ninjaNoOps;
        for (int i = 0; i < 5; ++i)
            ninjaNoOps.push_back(seconds([&] { runNinja(root, "-j8"); }));

        // The outputs are removed again so that the engine has the same full work to do; otherwise
        // it would find the files ninja has just built.
        removeOutputs(root);
        const double engineFull = seconds(engineBuild);
        // Saved now, because the no-op builds below reuse the same variable.
        const int fullResult = result;
        // Timed apart from the five that follow, so that any extra cost of the first check after a
        // full build is not hidden in their median.
        const double engineFirstNoOp = seconds(engineBuild);
        std::vector<double> engineNoOps;
        for (int i = 0; i < 5; ++i)
            engineNoOps.push_back(seconds(engineBuild));
        const int noOpResult = result;

        rusage usage;
        // This covers the benchmark's own process and not the compilers it starts. Linux reports
        // the peak in kilobytes, hence the division by 1024. It is a maximum over the whole life
        // of the process, so loading the solution counts too.
        getrusage(RUSAGE_SELF, &usage);
        state.counters["ninja_full_s"] = ninjaFull;
        state.counters["engine_full_s"] = engineFull;
        state.counters["full_ratio"] = engineFull / ninjaFull;
        state.counters["ninja_noop_s"] = median(ninjaNoOps);
        state.counters["engine_noop_s"] = median(engineNoOps);
        state.counters["engine_first_noop_s"] = engineFirstNoOp;
        // Above 1 means that the engine is slower than ninja. The ratio is taken from the two
        // medians, which one disturbed run among the five hardly moves.
        state.counters["noop_ratio"] = median(engineNoOps) / median(ninjaNoOps);
        state.counters["first_noop_ratio"] = engineFirstNoOp / median(ninjaNoOps);
        state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
        state.counters["full_result"] = fullResult;
        state.counters["noop_result"] = noOpResult;
        state.counters["commands"] = double(bench.recorder.commands.size());
    }
}
// One iteration is enough, as it already contains both full builds and the repeated no-op builds.
BENCHMARK(BM_EngineAgainstNinja)->Iterations(1)->Unit(benchmark::kSecond);

// The stand-in compiler and archiver, built into a directory that goes first on the search path.
class SleepCommands
{
public:
    // Prepares the environment of this process, which ninja and the engine's commands inherit. The
    // object has to exist before the first build, and has to outlive the last one, since its
    // folder holds the programs and the log.
    SleepCommands()
    {
        const QString program = directory.path() + QStringLiteral("/arm-none-eabi-gcc");
        const QString build = QStringLiteral("cc -O2 -static -o ") + shellWord(program) + QLatin1Char(' ') +
                              shellWord(QStringLiteral(QUENMARK_SOURCE_DIR "/build/bench/sleep_command.c"));
        // The archiver is a link to the same program, so both kinds of command sleep. The flag is
        // set only if compiling and linking both worked.
        ok = std::system(build.toLocal8Bit().constData()) == 0 &&
             QFile::link(program, directory.path() + QStringLiteral("/arm-none-eabi-ar"));
        log = directory.path() + QStringLiteral("/commands.log");
        const QByteArray path = directory.path().toLocal8Bit() + ':' + qgetenv("PATH");
        qputenv("PATH", path);
        qputenv("SLEEP_COMMAND_LOG", log.toLocal8Bit());
        qputenv("SLEEP_COMMAND_MS", QByteArray::number(kSleepMilliseconds));
    }
    static constexpr int kSleepMilliseconds = 5;

    // Busy threads over the run (the commands' time over the wall time) and the median and mean time
    // from a command's end to the start that took its slot; then forgets the commands.
    struct Profile
    {
        double busy = 0;
        double medianGapMs = 0;
        double meanGapMs = 0;
        double firstStartMs = 0;
        size_t commands = 0;
    };
    // Reads the start and end times that the commands logged, in nanoseconds, and replays them in
    // order of time to find out how long freed slots waited.
    Profile take(long long runStart, double wallSeconds, int slots)
    {
        std::vector<std::pair<long long, int>> events;
        double sum = 0;
        long long first = 0;
        std::ifstream in(log.toLocal8Bit().constData());
        // Each command gives two events, a start and an end. Reading stops at the first incomplete
        // pair, and a log that does not exist gives no events.
        for (long long start, end; in >> start >> end;) {
            events.push_back({start, +1});
            events.push_back({end, -1});
            sum += double(end - start);
            // Zero means that no start has been seen yet. The log need not be in order of start,
            // so the smallest is kept.
            first = first == 0 ? start : std::min(first, start);
        }
        // Without this the next call would count these commands again.
        QFile::remove(log);
        // Ends before starts at one instant: the slot is free first.
        std::sort(events.begin(), events.end());
        // Holds the end times of slots not taken again yet, oldest first. With ends at 5 and 6 ms
        // and a start at 7 ms, the gap is 7 - 5 = 2 ms and the slot freed at 6 ms goes on waiting.
        std::vector<long long> freed;
        std::vector<double> gaps;
        int running = 0;
        for (const auto &[time, change] : events) {
            if (change < 0) {
                --running;
                freed.push_back(time);
            } else {
                // Starts that come before any end fill the slots for the first time, so they have
                // no gap.
                if (!freed.empty()) {
                    gaps.push_back(double(time - freed.front()) / 1e6);
                    freed.erase(freed.begin());
                }
                ++running;
            }
        }
        Profile profile;
        profile.commands = events.size() / 2;
        // The summed running time over the wall time: 800 commands of 5 ms are 4 s of work, and if
        // they take 1 s, 4 threads were busy on average.
        profile.busy = sum / 1e9 / wallSeconds;
        profile.firstStartMs = double(first - runStart) / 1e6;
        // median() needs at least one value; without gaps both figures stay 0.
        if (!gaps.empty()) {
            profile.meanGapMs = std::accumulate(gaps.begin(), gaps.end(), 0.0) / double(gaps.size());
            profile.medianGapMs = median(gaps);
        }
        return profile;
    }

    bool ok = false;

private:
    QTemporaryDir directory;
    QString log;
};

// The time as one integer, in the unit of the log, so that a run's start can be subtracted from
// the first logged start.
long long monotonicNanoseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Full builds with N threads against "ninja -jN" with the sleeping compiler, interleaved over three
// rounds; the medians.
void BM_SchedulingAgainstNinja(benchmark::State &state)
{
    const int jobs = int(state.range(0));
    // Created before the solution and the builds, because it changes the search path by which the
    // compiler is found.
    SleepCommands sleeper;
    if (!sleeper.ok) {
        state.SkipWithError("the stand-in compiler could not be built");
        // SkipWithError() only marks the benchmark as failed; the function has to return by
        // itself.
        return;
    }
    BenchSolution bench;
    const QString root = bench.root();
    writeNinjaFile(root, bench.recorder.commands);
    std::vector<std::unique_ptr<ProcessBuilder>> builders;
    std::vector<Builder *> slotBuilders;
    for (int i = 0; i < jobs; ++i) {
        builders.push_back(std::make_unique<ProcessBuilder>());
        slotBuilders.push_back(builders.back().get());
    }
    const QByteArray ninjaJobs = "-j" + QByteArray::number(jobs);
    for (auto _ : state) {
        std::vector<double> ratios, engineWalls, ninjaWalls, engineBusy, ninjaBusy, engineGap, ninjaGap,
            engineMeanGap, ninjaMeanGap, engineFirst;
        // Both sides run in each round, so a slow phase of the machine tends to affect both. An
        // odd number of rounds gives the median a true middle value.
        for (int round = 0; round < 3; ++round) {
            removeOutputs(root);
            // Called only to clear the log, and its result is ignored. The wall time of 1 avoids a
            // division by zero.
            sleeper.take(0, 1, jobs);
            long long start = monotonicNanoseconds();
            const double ninja = seconds([&] { runNinja(root, ninjaJobs.constData()); });
            const SleepCommands::Profile ninjaProfile = sleeper.take(start, ninja, jobs);
            // The engine must start from nothing as well, otherwise it would run fewer commands
            // than ninja did.
            removeOutputs(root);
            int result = 0;
            start = monotonicNanoseconds();
            const double engine = seconds([&] {
                // The engine object is created inside the timed call, so its setup and the
                // collecting of jobs count as scheduling time.
                ProjectSystemBuilder engine(&bench.system);
                result = engine.build(bench.system.solution, kDebug, jobs, slotBuilders.data(), &bench.idler,
                                      BuildFlag::Quiet, true, false);
            });
            const SleepCommands::Profile engineProfile = sleeper.take(start, engine, jobs);
            // Times are comparable only if the engine finished and both sides ran equally many
            // commands. A build that failed early would otherwise look fast.
            if (result != BuildResult::Complete || engineProfile.commands != ninjaProfile.commands) {
                state.SkipWithError("the builds did not run the same commands");
                return;
            }
            ratios.push_back(engine / ninja);
            engineWalls.push_back(engine);
            ninjaWalls.push_back(ninja);
            engineBusy.push_back(engineProfile.busy);
            ninjaBusy.push_back(ninjaProfile.busy);
            engineGap.push_back(engineProfile.medianGapMs);
            ninjaGap.push_back(ninjaProfile.medianGapMs);
            engineMeanGap.push_back(engineProfile.meanGapMs);
            ninjaMeanGap.push_back(ninjaProfile.meanGapMs);
            engineFirst.push_back(engineProfile.firstStartMs);
        }
        // Each median is taken on its own, so this one need not equal engine_s divided by ninja_s:
        // the three may come from different rounds.
        state.counters["ratio"] = median(ratios);
        state.counters["engine_s"] = median(engineWalls);
        state.counters["ninja_s"] = median(ninjaWalls);
        state.counters["engine_busy"] = median(engineBusy);
        state.counters["ninja_busy"] = median(ninjaBusy);
        state.counters["engine_gap_ms"] = median(engineGap);
        state.counters["ninja_gap_ms"] = median(ninjaGap);
        state.counters["engine_mean_gap_ms"] = median(engineMeanGap);
        state.counters["ninja_mean_gap_ms"] = median(ninjaMeanGap);
        state.counters["engine_first_ms"] = median(engineFirst);
    }
}
// Measured once with 4 and once with 6 threads.
BENCHMARK(BM_SchedulingAgainstNinja)->Arg(4)->Arg(6)->Iterations(1)->Unit(benchmark::kSecond);

// The no-op build alone, without ninja and without a full build first: the up-to-date checks of
// every file and library on one building thread, after one build that finds nothing to do.
void BM_EngineNoOpOnly(benchmark::State &state)
{
    BenchSolution bench;
    // Outputs stand in for a finished build: every object and library newer than its inputs.
    for (const CommandRecorder::Command &command : bench.recorder.commands) {
        // The folders have to be made first, since opening a file for writing does not create
        // them. The content is a single letter, as the files only need to exist and be newer than
        // the sources written by the constructor.
        QDir().mkpath(QFileInfo(command.output).absolutePath());
        QFile output(command.output);
        output.open(QIODevice::WriteOnly);
        output.write("x");
    }
    ProcessBuilder builder;
    Builder *slotBuilders[] = {&builder};
    // No iteration count is fixed, so the benchmark library repeats the build until the time is
    // steady enough to report.
    for (auto _ : state) {
        ProjectSystemBuilder engine(&bench.system);
        const int result =
            engine.build(bench.system.solution, kDebug, 1, slotBuilders, &bench.idler, BuildFlag::Quiet, true, false);
        // If anything had been built, the time would include running commands, so the run is
        // marked as failed.
        if (result != BuildResult::UpToDate)
            state.SkipWithError("the no-op build built something");
    }
}
BENCHMARK(BM_EngineNoOpOnly)->Unit(benchmark::kMillisecond);
}
