// Selecting the generic options file before a lookup, when it is already active (the common case:
// every property lookup of a build selects first), and when two projects alternate between two files.
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "PropertyType.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// The member order matters: system is given the address of macros, so macros has to be built
// before it and destroyed after it.
struct Setup
{
    Setup()
        : system(&macros, QString(), QStringList(), false, QString(), nullptr, QStringLiteral("/opt/quenmark"))
    {
        // The property class has to exist before the loop below, which stores each project's
        // options file under it.
        fileClass = system.addOwnedClass(new PropertyClass(QStringLiteral("build_generic_options_file_name"),
                                                           PropertyType::ProjFileName, QString(), QString(),
                                                           QString(), QString(), QString(), 0));
        system.newSolution(directory.path(), QStringLiteral("Bench"), 0);
        for (int i = 0; i < 2; ++i) {
            const QString file = directory.path() + QStringLiteral("/options%1.xml").arg(i);
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write("<options>");
            // The file number is part of the option name, o0_0 to o0_49 against o1_0 to o1_49, so
            // the two files share no option.
            for (int option = 0; option < 50; ++option)
                out.write(QStringLiteral("<property tool=\"compiler\" name=\"o%1_%2\"/>").arg(i).arg(option).toUtf8());
            out.write("</options>");
            // Closing flushes the text, so a later selection reads the whole file.
            out.close();
            projects[i] = system.createProject(system.solution, QStringLiteral("P%1").arg(i), QStringLiteral("p"),
                                               QStringLiteral("Executable"));
            system.setElementPropertyValue(projects[i], fileClass, QStringLiteral("Common"), file);
        }
    }

    QTemporaryDir directory;
    SystemMacros macros;
    StandardProjectSystem system;
    PropertyClass *fileClass;
    ProjectElement *projects[2];
};

void BM_SelectActiveFile(benchmark::State &state)
{
    Setup setup;
    // Each iteration names the same project, so from the second one on its file is already the
    // active one.
    for (auto _ : state)
        setup.system.selectGenericOptions(setup.projects[0], QStringLiteral("Debug"));
    benchmark::DoNotOptimize(setup.system.currentOptionSet);
}
BENCHMARK(BM_SelectActiveFile);

void BM_AlternateFiles(benchmark::State &state)
{
    Setup setup;
    int i = 0;
    // The index flips before it is used, giving projects 1, 0, 1 and so on, so no call names the
    // same file as the call before it.
    for (auto _ : state)
        setup.system.selectGenericOptions(setup.projects[i ^= 1], QStringLiteral("Debug"));
    benchmark::DoNotOptimize(setup.system.currentOptionSet);
}
BENCHMARK(BM_AlternateFiles);
}
