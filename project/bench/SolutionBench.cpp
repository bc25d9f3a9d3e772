// Loads, reads and saves a generated solution of 20 projects with 500 files each, Debug and
// Release both inheriting three configurations, and times xmllint --noout of the same file.
#include "GeneratedSolution.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves the declaration of environ to the program; BM_XmllintNoout passes it on so that the
// child gets this process's environment.
extern char **environ;

namespace {
const char *const kProperties[] = {"c_defines", "c_optimization", "c_warnings", "c_include_directories"};

// Both are set by main before the benchmarks run; the pointer refers to a local of main, which
// outlives them.
QTemporaryDir *benchDirectory;
QString benchFile;

QString makeSolution()
{
    return writeGeneratedSolution(benchDirectory->path(), "c_defines", "c_include_directories");
}

// A project system with the four property classes registered but no solution loaded; system is
// declared after macros because it keeps working with their address.
struct Fixture
{
    Fixture() : system(&macros, QString(), {}, false, QString(), nullptr, QStringLiteral("/opt/quenmark"))
    {
        // The third letter picks the type: 'd' in c_defines and 'i' in c_include_directories give
        // 7, 'o' and 'w' in the other two give 4. A new name in kProperties has to fit this test.
        for (const char *name : kProperties)
            system.addOwnedClass(new PropertyClass(QString::fromLatin1(name),
                                                   name[2] == 'd' || name[2] == 'i' ? 7 : 4, QString(), QString(),
                                                   QString(), QString(), QString(), 0));
    }
    // The solution is closed while macros and system are both still whole.
    ~Fixture() { system.closeSolution(); }

    SystemMacros macros;
    StandardProjectSystem system;
};

void BM_Load(benchmark::State &state)
{
    for (auto _ : state) {
        // The fixture lives inside the loop, so the measured time also covers registering the
        // classes and closing the solution.
        Fixture fixture;
        fixture.system.expandTemplatedProjects(benchFile, nullptr, nullptr, nullptr, true);
        benchmark::DoNotOptimize(fixture.system.solution);
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// Every property of every file in both configurations; expanded as a build reads them, with the
// project macro cache on, or as stored values only.
void readEveryFilesProperties(benchmark::State &state, bool expand)
{
    Fixture fixture;
    fixture.system.expandTemplatedProjects(benchFile, nullptr, nullptr, nullptr, true);
    fixture.system.macroCacheEnabled = expand;
    const QList<ProjectElement *> files = StandardProjectSystem::fileElements(fixture.system.solution);
    // The classes are looked up once, outside the timed loop, so the loop measures value lookups
    // and not searches by name.
    std::vector<PropertyClass *> classes;
    for (const char *name : kProperties)
        classes.push_back(fixture.system.findPropertyClass(QString::fromLatin1(name)));
    const QString configurations[] = {QStringLiteral("Debug"), QStringLiteral("Release")};
    for (auto _ : state) {
        for (const QString &configuration : configurations)
            for (ProjectElement *file : files)
                for (PropertyClass *propertyClass : classes)
                    benchmark::DoNotOptimize(
                        expand ? fixture.system.getExpandedPropertyValue(file, propertyClass, configuration)
                               : fixture.system.getPropertyValue(file, propertyClass, configuration));
    }
    // The 2 stands for the two configurations: 10000 files, 2 configurations and 4 classes make
    // 80000 lookups per iteration.
    state.SetItemsProcessed(int64_t(state.iterations()) * files.size() * 2 * classes.size());
}

void BM_ReadEveryFilesProperties(benchmark::State &state)
{
    readEveryFilesProperties(state, false);
}
BENCHMARK(BM_ReadEveryFilesProperties)->Unit(benchmark::kMillisecond);

void BM_ReadEveryFilesExpandedProperties(benchmark::State &state)
{
    readEveryFilesProperties(state, true);
}
BENCHMARK(BM_ReadEveryFilesExpandedProperties)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State &state)
{
    Fixture fixture;
    fixture.system.expandTemplatedProjects(benchFile, nullptr, nullptr, nullptr, true);
    // Saving goes to a second name, so benchFile stays as generated for the benchmarks that run
    // later.
    const QString copy = benchDirectory->path() + QStringLiteral("/copy.duz");
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.system.saveSolutionFileAs(fixture.system.solution, copy, false));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_XmllintNoout(benchmark::State &state)
{
    // posix_spawnp wants writable char pointers, so the path is kept in a local array that
    // outlives every spawn in the loop.
    QByteArray file = benchFile.toLocal8Bit();
    char *argv[] = {const_cast<char *>("xmllint"), const_cast<char *>("--noout"), file.data(), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        // The program is searched for in PATH; when it cannot be started the benchmark is marked
        // as skipped and the others still run.
        if (posix_spawnp(&pid, "xmllint", nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("xmllint cannot be run");
            break;
        }
        int status = 0;
        // Waiting puts the child's whole run into the measured time and reaps it, so no zombie
        // processes pile up.
        waitpid(pid, &status, 0);
    }
}
BENCHMARK(BM_XmllintNoout)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    // The directory is removed when main returns, after the last benchmark has used the file in
    // it.
    QTemporaryDir directory;
    benchDirectory = &directory;
    // makeSolution reads benchDirectory, so the pointer has to be set first.
    benchFile = makeSolution();
    std::printf("solution %s, %lld bytes, %d files\n", qPrintable(benchFile), QFileInfo(benchFile).size(),
                kProjects * kFilesPerProject);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
