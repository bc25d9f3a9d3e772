// The property lookups of a full no-op up-to-date check over the generated solution: for every
// file in Debug and Release, the option check of its compile step and the list words of its
// command line, counting the macro tables built per file.
#include "GeneratedSolution.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "PropertyType.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Set by main before the benchmarks run, since each Fixture loads from it.
QString benchFile;

// A loaded solution with the properties a compile step's check asks for. Classes are registered
// first, then the solution is loaded, then the file list is taken from it.
struct Fixture
{
    Fixture() : system(&macros, QString(), {}, false, QString(), nullptr, QStringLiteral("/opt/quenmark"))
    {
        using namespace PropertyType;
        // Each of the five lists exists in a plain form and with three language suffixes, which
        // makes 20 list properties beside the 7 strings below.
        for (const char *base : {"c_preprocessor_definitions", "c_preprocessor_undefinitions",
                                 "c_user_include_directories", "c_include_files", "c_macros_files"}) {
            add(base, StringList);
            // The joined name is a temporary that lives until add returns; add makes its own
            // QString from it.
            for (const char *suffix : {"_asm_only", "_c_only", "_cpp_only"})
                add((QByteArray(base) + suffix).constData(), StringList);
        }
        for (const char *name : {"c_additional_options_from_file", "c_only_additional_options_from_file",
                                 "cpp_only_additional_options_from_file", "asm_additional_options_from_file",
                                 "build_dependency_file_name", "c_warnings", "c_optimization"})
            add(name, String);
        // The lookup needs the class to be registered already, so this follows the loops above.
        system.propertySet[2].insert(system.findPropertyClass(QStringLiteral("c_preprocessor_definitions")));
        system.expandTemplatedProjects(benchFile, nullptr, nullptr, nullptr, true);
        files = StandardProjectSystem::fileElements(system.solution);
    }
    // The pointers in files belong to the solution and must not be used once it is closed.
    ~Fixture() { system.closeSolution(); }
    void add(const char *name, int type)
    {
        system.addOwnedClass(new PropertyClass(QString::fromLatin1(name), type, QString(), QString(), QString(),
                                               QString(), QString(), 0));
    }

    SystemMacros macros;
    StandardProjectSystem system;
    QList<ProjectElement *> files;
};

void checkEveryFile(benchmark::State &state, bool macroCache)
{
    Fixture fixture;
    StandardProjectSystem &system = fixture.system;
    system.macroCacheEnabled = macroCache;
    // A build time one hour ahead is later than the solution file just written, so the check runs
    // as for outputs that are newer than their inputs.
    const QDateTime built = QDateTime::currentDateTime().addSecs(3600);
    const QString configurations[] = {QStringLiteral("Debug"), QStringLiteral("Release")};
    // The count is taken after the fixture has loaded, so tables built while loading are left out.
    const unsigned long buildsBefore = system.macroTableBuilds;
    for (auto _ : state) {
        for (const QString &configuration : configurations) {
            for (ProjectElement *file : fixture.files) {
                // A fresh list per file keeps the cost even; the first three calls return words to
                // add, the next two append to the list themselves.
                QStringList words;
                benchmark::DoNotOptimize(system.optionsUpToDate(file, configuration, built, 2, nullptr, true));
                words += system.getDefineOptions(file, configuration, 2, true, false);
                words += system.getUndefineOptions(file, configuration, 2, false, false);
                words += system.getPathList(file, configuration, 2, true, false);
                system.getIncludeFileList(file, configuration, 2, words);
                system.getMacroFileList(file, configuration, 2, words);
                // The last argument is false, so no folder is made and, with the macro cache on,
                // the name can come from the value kept for this file.
                benchmark::DoNotOptimize(system.dependencyFileName(file, configuration, "src/x.c", true, false));
                benchmark::DoNotOptimize(words);
            }
        }
    }
    const double checks = double(state.iterations()) * fixture.files.size() * 2;
    state.SetItemsProcessed(int64_t(checks));
    // An average over all checks: two iterations over 10000 files in 2 configurations are 40000
    // checks, so 40000 tables built would show as 1.
    state.counters["macro_tables_per_file"] = double(system.macroTableBuilds - buildsBefore) / checks;
}

void BM_NoOpUpToDateCheck(benchmark::State &state)
{
    checkEveryFile(state, false);
}
BENCHMARK(BM_NoOpUpToDateCheck)->Unit(benchmark::kMillisecond);

void BM_NoOpUpToDateCheckMacroCache(benchmark::State &state)
{
    checkEveryFile(state, true);
}
BENCHMARK(BM_NoOpUpToDateCheckMacroCache)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    QTemporaryDir directory;
    // The names passed here have to be among those the Fixture registers, or the generated
    // definitions and directories would belong to no known property.
    benchFile = writeGeneratedSolution(directory.path(), "c_preprocessor_definitions", "c_user_include_directories");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
