/*
 * Gives the toolchain tests a shared base that builds, owns and closes a project system. A derived
 * fixture creates its system in SetUp and passes it to open(), which has to run before the other
 * helpers because they dereference system. FixedTaviskSystem answers the question for the family
 * part with its own FixedPlatform member, so a test can prepare that part or look at what it
 * recorded. option() gives null for an unregistered name, and value() and set() hand the pointer
 * on without checking it.
 */
#pragma once
// The GCC project systems over a solution in memory: a project with a C file, a C++ file and an
// assembly file, a maker system whose processor-family part answers with fixed texts, and helpers
// to read and set values in the "Debug" configuration.
#include "QtPrinters.h"
#include "GCCHostProjectSystem.h"
#include "PlatformProjectSystem.h"
#include "PropertyClass.h"
#include "SystemMacros.h"
#include "TaviskGCCProjectSystem.h"

#include <QTemporaryDir>
#include <project/tests/WarningProjectHelpers.h>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// A processor family that answers with fixed texts; what the maker system does not ask stays empty.
class FixedPlatform : public PlatformProjectSystem
{
public:
    QString executableExtension(ProjectElement *, const QString &) override { return QStringLiteral(".axf"); }
    QString platformName() override { return QStringLiteral("ARM"); }
    int platformFlags() override { return 8; }
    void addLibraryPropertyClasses(ProjectElement *, const QString &, ClassSet &classes) override
    {
        // Inserts the pointer as it stands, so a test that looks for it has to set libraryClass
        // first; until then a null goes into the set.
        classes.insert(libraryClass);
    }
    QString cmseImportLibraryFile(ProjectElement *, const QString &, bool absolute) override
    {
        return absolute ? QStringLiteral("/out/app.hex") : QStringLiteral("app.hex");
    }
    bool linkPropertiesUpToDate(ProjectElement *, const QString &, const QDateTime &, QString &) override
    {
        // Leaves the QString parameter untouched, so no reason comes with the answer.
        return upToDate;
    }
    void addBuildMacros(ProjectElement *, const QString &, MacroMap &macros) override
    {
        // The maker's default toolchain directory contains $(GCCTarget), so the program paths that
        // the tests expect depend on this entry.
        macros.insert(QStringLiteral("GCCTarget"), QStringLiteral("arm-none-eabi"));
        macros.insert(QStringLiteral("LibExt"), QStringLiteral("_v7em_t_le"));
    }
    void upgradeLibraryPaths(ProjectElement *element) override
    {
        // Just records the element and changes nothing in it, so a test can see what was passed on
        // and how often.
        upgraded.append(element);
    }
    QString upgradeLibraryPathText(const char *text) override
    {
        // Replaces the old prefix wherever it occurs, so "$(CorvelDir)/zrt/x.c" becomes
        // "$(PackagesDir)/libraries/libzrt/x.c". Text without it comes back unchanged.
        return QString::fromUtf8(text).replace(QStringLiteral("$(CorvelDir)/zrt"),
                                               QStringLiteral("$(PackagesDir)/libraries/libzrt"));
    }

    bool checkCapability(ProjectElement *, const QString &, Builder *) override { return true; }
    // The functions with empty bodies from here on leave the caller's lists and sets as they are,
    // so what a test finds in them was put there by the maker's system.
    void addRuntimeLibraries(ProjectElement *, const QString &, const QString &, QStringList &, Builder *) override {}
    QStringList linkerSymbolDefinitions(ProjectElement *, const QString &) override { return {}; }
    void linkerTargetOptions(ProjectElement *, const QString &, QStringList &) override {}
    void compilerTargetOptions(bool, ProjectElement *, const QString &, QStringList &) override {}
    void assemblerTargetOptions(bool, ProjectElement *, const QString &, QStringList &) override {}
    void preprocessorTargetOptions(bool, ProjectElement *, const QString &, QStringList &) override {}
    void predefinedMacros(ProjectElement *, const QString &, QStringList &) override {}
    void ltoBridgeTargetOptions(ProjectElement *, const QString &, QStringList &) override {}
    bool buildStepTargetOptions(ProjectElement *, const QString &, int, QStringList &, Builder *) override
    {
        return true;
    }
    void addCodeGenerationPropertyClasses(ProjectElement *, const QString &, ClassSet &) override {}
    void addCompilerPropertyClasses(ProjectElement *, const QString &, ClassSet &) override {}
    void addLinkerPropertyClasses(ProjectElement *, const QString &, ClassSet &) override {}
    void addDebuggerPropertyClasses(ProjectElement *, const QString &, ClassSet &) override {}
    void addTargetDescriptionPropertyClasses(ProjectElement *, const QString &, ClassSet &) override {}
    void clangDriverTargetOptions(ProjectElement *, const QString &, QStringList &) override {}
    void adjustLinkerInputFiles(ProjectElement *, const QString &, QStringList &) override {}
    QString libraryConfigurationName(ProjectElement *, const QString &) override { return QString(); }

    PropertyClass *libraryClass = nullptr;
    bool upToDate = false;
    // The elements given to upgradeLibraryPaths(), in the order of the calls.
    QList<ProjectElement *> upgraded;
};

class FixedTaviskSystem : public TaviskGCCProjectSystem
{
public:
    FixedTaviskSystem(SystemMacros *macros, ProjectSystemHelpers *helpers, const QString &corvelDir)
        : TaviskGCCProjectSystem(macros, QString(), QStringList(), false, helpers,
                                 QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"), corvelDir)
    {
    }
    // Gives the same part for any element and configuration. The part is a member and lives as
    // long as the system; it is constructed after the base class, so it is not available while the
    // base constructor runs.
    PlatformProjectSystem *platformProjectSystem(ProjectElement *, const QString &) override { return &platform; }
    QString outputFileNameOf(ProjectElement *, const QString &, bool) override { return outputFile; }

    FixedPlatform platform;
    // Returned for any element by outputFileNameOf(); a test can change it before it asks for a
    // name derived from the output.
    QString outputFile = QStringLiteral("/work/out/app.elf");
};

template <class System>
class ToolchainFixture : public ::testing::Test
{
protected:
    // Takes ownership of the system and builds the tree from the top down, because the project
    // needs the solution and the files need the project.
    void open(std::unique_ptr<System> created, int solutionFlags = 0)
    {
        system = std::move(created);
        system->newSolution(directory.path(), QStringLiteral("S"), solutionFlags);
        app = system->createProject(system->solution, QStringLiteral("App"), directory.path(),
                                    QStringLiteral("Executable"));
        cFile = system->addFile(app, QStringLiteral("main.c"));
        cppFile = system->addFile(app, QStringLiteral("util.cpp"));
        asmFile = system->addFile(app, QStringLiteral("start.s"));
    }
    void TearDown() override
    {
        // The pointer is still null if SetUp failed before open(). The solution is closed here,
        // while macros and helpers are still alive.
        if (system)
            system->closeSolution();
    }

    PropertyClass *option(const char *name) const { return system->findPropertyClass(QString::fromLatin1(name)); }
    // Reads the effective value, so something set on app is seen from its files too.
    QString value(ProjectElement *element, PropertyClass *propertyClass) const
    {
        return system->getPropertyValue(element, propertyClass, kDebug);
    }
    QString value(ProjectElement *element, const char *name) const { return value(element, option(name)); }
    // Stores on the given element itself, in "Debug".
    void set(ProjectElement *element, PropertyClass *propertyClass, const QString &text)
    {
        system->setElementPropertyValue(element, propertyClass, kDebug, text);
    }
    void set(ProjectElement *element, const char *name, const QString &text) { set(element, option(name), text); }
    using Settings = std::vector<std::pair<const char *, const char *>>;
    // Stores the values in order on the project, in "Debug".
    void apply(const Settings &settings)
    {
        for (const auto &[name, text] : settings)
            set(app, name, QString::fromUtf8(text));
    }
    // The build-action codes whose steps a change of the class makes out of date.
    std::vector<int> rebuildCodes(PropertyClass *propertyClass) const
    {
        std::vector<int> codes;
        // The codes are tried in rising order, so the result can be compared directly with a
        // sorted list.
        for (int code : {2, 3, 4, 7, 8})
            if (system->propertySet[code].count(propertyClass))
                codes.push_back(code);
        return codes;
    }

    const QString kDebug = QStringLiteral("Debug");
    QTemporaryDir directory;
    // Declared before system, like helpers, because system holds pointers to both and members are
    // destroyed in reverse order.
    SystemMacros macros;
    WarningProjectHelpers helpers;
    std::unique_ptr<System> system;
    ProjectElement *app = nullptr;
    ProjectElement *cFile = nullptr;
    ProjectElement *cppFile = nullptr;
    ProjectElement *asmFile = nullptr;
};
