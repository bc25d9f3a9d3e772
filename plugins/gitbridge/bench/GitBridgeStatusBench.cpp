// The Git provider's status refresh of a working tree of 20,000 files with 200 modified, against
// git status --porcelain=v2 run directly, in one run; prints the ratio (the goal is at most 1.2).
#include <ProviderPlugin.h>

#include <base/core/Process.h>
#include <sourcecontrol/SourceCodeControlSystem.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

// Swallows what the program prints, so that neither the setup nor the timed runs spend time on a
// terminal.
class Discard : public Process
{
protected:
    void output(bool, const char *) override {}
};

// Runs one program to its end. A program that cannot be started aborts the benchmark, as the times
// would otherwise measure nothing. The loop polls without a pause, so the end is noticed at once;
// the exit status is not looked at.
void run(const QString &directory, const std::vector<std::string> &words)
{
    Discard process;
    std::vector<std::string> command = words;
    if (process.start(command, directory.toLocal8Bit().constData(), true, false) != 0)
        std::abort();
    int status = 0;
    while (process.poll(status) == 1) {
    }
}

// The working tree, made once: 200 folders of 100 files, every 100th file changed.
const QString &workingTree()
{
    // Declared before the tree's path and kept for the whole run, so both benchmarks work on the
    // same files, which are removed at exit.
    static QTemporaryDir dir;
    static const QString tree = [] {
        const QString root = QDir(dir.path()).canonicalPath();
        const std::string git = QStandardPaths::findExecutable("git").toStdString();
        run(root, {git, "init", "-q"});
        for (int folder = 0; folder < 200; ++folder) {
            QDir().mkpath(root + QString("/d%1").arg(folder));
            for (int file = 0; file < 100; ++file) {
                QFile out(root + QString("/d%1/f%2.c").arg(folder).arg(file));
                out.open(QIODevice::WriteOnly);
                out.write("int x;\n");
            }
        }
        run(root, {git, "add", "."});
        // The identity is given on the command line, so the commit needs no git configuration on
        // the machine.
        run(root, {git, "-c", "user.name=B", "-c", "user.email=b@example.com", "commit", "-q", "-m", "all"});
        for (int folder = 0; folder < 200; ++folder) {
            QFile out(root + QString("/d%1/f0.c").arg(folder));
            out.open(QIODevice::Append);
            out.write("int y;\n");
        }
        run(root, {git, "status", "-q"}); // the index's stat data brought up to date once
        return root;
    }();
    return tree;
}

// The library may call this function several times to settle the number of iterations, so the
// plugin is static. Setting it up and making the tree stay outside the timed loop.
void ProviderRefresh(benchmark::State &state)
{
    static ProviderPlugin git("gitbridge");
    git->init(&SourceCodeControlSystem::instance());
    git->setOption("Environment/Source Code Control/GITExecutable",
                   QStandardPaths::findExecutable("git").toLocal8Bit().constData());
    git->probeRepository(workingTree().toLocal8Bit().constData());
    for (auto _ : state) {
        git->refresh();
        SourceControlFileStatus record{};
        git->status("d7/f0.c", &record);
        // 0x05 is controlled (0x01) plus modified (0x04). The check keeps a refresh that found
        // nothing from passing as a fast one.
        if (record.flags != 0x05)
            state.SkipWithError("the modified file was not seen");
    }
}
// Real time is measured because the work is done in child processes, which this process's own CPU
// time leaves out. These settings become part of the name under which main looks up the result.
BENCHMARK(ProviderRefresh)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void GitStatusDirect(benchmark::State &state)
{
    const std::vector<std::string> words{QStandardPaths::findExecutable("git").toStdString(), "status", "--porcelain=v2"};
    for (auto _ : state)
        run(workingTree(), words);
}
BENCHMARK(GitStatusDirect)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Keeps each benchmark's time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Kept under the full name; a later run of the same name replaces the earlier. Both
        // benchmarks report in milliseconds, so the unit falls out of the ratio.
        for (const Run &each : runs)
            times[each.benchmark_name()] = each.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A name that did not run, for instance because of a filter, is created here with 0, and the
    // ratio is then not printed.
    const double ours = reporter.times["ProviderRefresh/min_time:2.000/real_time"];
    const double gits = reporter.times["GitStatusDirect/min_time:2.000/real_time"];
    if (ours > 0 && gits > 0)
        std::printf("refresh / git status --porcelain=v2: %.2f (goal at most 1.20)\n", ours / gits);
    return 0;
}
