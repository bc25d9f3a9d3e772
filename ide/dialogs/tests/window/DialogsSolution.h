/*
 * Gives each test a project system that has loaded a real project file from a temporary directory.
 * SetUp() writes the file, creates the system on top of the fixture's macros and helpers and then
 * loads it, and TearDown() closes the solution. Tests reach elements through project() and
 * folder() and read the counters in helpers to see which notifications an editor caused.
 */
#pragma once
// A small solution on disk for the project-option editors: three projects (App depends on Lib,
// Tools on App), public Debug, Release and Flash, a private Local that inherits Debug, a filtered
// folder and a dynamic folder.
#include <base/core/SystemMacros.h>
#include <project/ProjectSystemHelpers.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Counts the notifications the editors send.
class CountingHelpers : public ProjectSystemHelpers
{
public:
    void reportMessages(ProjectElement *, const QString &, const QString &, const QStringList &) override {}
    void fileSaved(const Path &) override {}
    // Project and configuration changes are counted separately; the other notifications are
    // ignored.
    void configurationsChanged(ProjectElement *) override { ++configurationChanges; }
    void projectChanged(ProjectElement *) override { ++projectChanges; }
    void propertyChanged(ProjectElement *, const QString &, const PropertyClass *) override {}
    void propertyReverted(ProjectElement *, const QString &, const PropertyClass *) override {}

    int configurationChanges = 0;
    int projectChanges = 0;
};

// The whole solution is rebuilt for each test, so changes one test makes to the project don't
// reach the next.
class DialogsSolution : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        // The path combines App's project directory "app" with the "gen" path of its Generated
        // folder, so the dynamic folder has a directory to read.
        QDir(directory.path()).mkpath(QStringLiteral("app/gen"));
        const QString file = directory.filePath(QStringLiteral("demo.duz"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The hidden attribute is what makes Local private. Tools leads to App and App to Lib, so
        // seen from App only Tools would close a cycle. Tests rely on these names and values, so a
        // change here shifts their expected lists.
        out.write(R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Demo" target="8" version="2">
  <configuration Name="Common"/>
  <configuration Name="Debug"/>
  <configuration Name="Release"/>
  <configuration Name="Flash"/>
  <configuration Name="Local" hidden="Yes" inherited_configurations="Debug"/>
  <project Name="App">
    <configuration Name="Common" project_directory="app" project_type="Executable" project_dependencies="Lib"/>
    <folder Name="Source Files" filter="*.c;*.h"/>
    <folder Name="Generated" path="gen" filter="*.c" recurse="Yes" exclude="skip*"/>
  </project>
  <project Name="Lib">
    <configuration Name="Common" project_type="Library"/>
  </project>
  <project Name="Tools">
    <configuration Name="Common" project_type="Library" project_dependencies="App"/>
  </project>
</solution>
)");
        // Closing flushes the buffered text, so that the project system reads the complete file by
        // its path.
        out.close();
        system = std::make_unique<StandardProjectSystem>(&macros, QStringLiteral("$(CorvelDir)/templates.xml"),
                                                         QStringList(), false, QString(), &helpers,
                                                         QStringLiteral("/opt/quenmark"));
        system->expandTemplatedProjects(file, nullptr, nullptr, nullptr, true);
        ASSERT_NE(system->solution, nullptr);
    }

    void TearDown() override { system->closeSolution(); }

    ProjectElement *project(const char *name) const
    {
        return system->findProject(system->solution, QLatin1String(name));
    }
    // Folders are looked up in App alone, the one project above that has any.
    ProjectElement *folder(const char *name) const
    {
        return system->findFolder(project("App"), QLatin1String(name));
    }

    QTemporaryDir directory;
    SystemMacros macros;
    CountingHelpers helpers;
    // Declared last and so destroyed first, while the macros and helpers it was given pointers to
    // still exist.
    std::unique_ptr<StandardProjectSystem> system;
};
