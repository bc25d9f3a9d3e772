/*
 * Checks which jobs the engine makes from a project tree, without running a command. The fixture
 * creates a solution with one executable project in a temporary folder, and the tests fill it with
 * files, folders and properties. They then let addChildJobs walk the project and compare the jobs
 * it appends, by element name and order or by serial number. Flags given to the walk change what
 * counts as a job, so one tree is collected several times.
 */
#include "ProjectJob.h"
#include "ProjectSystemBuilder.h"
#include "ProjectSystemHelpers.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <project/tests/QuietProjectHelpers.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString kDebug = QStringLiteral("Debug");

class ProjectSystemBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        system.newSolution(directory.path(), QStringLiteral("S"), 0);
        app = system.createProject(system.solution, QStringLiteral("App"), directory.path(),
                                   QStringLiteral("Executable"));
    }
    void set(ProjectElement *element, const char *name, const char *value)
    {
        system.setElementPropertyValue(element, system.findPropertyClass(QString::fromLatin1(name)), kDebug,
                                       QString::fromLatin1(value));
    }
    QStringList collect(unsigned flags)
    {
        ProjectSystemBuilder builder(&system);
        // The jobs go into the builder's own list, and just their names leave this function, so no
        // job is used after the builder is gone.
        builder.addChildJobs(app, kDebug, flags, builder.jobs);
        QStringList names;
        for (ProjectJob *job : builder.jobs) {
            EXPECT_EQ(job->configuration, kDebug);
            EXPECT_EQ(job->flags, flags);
            EXPECT_FALSE(job->finished);
            names.append(StandardProjectSystem::getElementName(job->element, false));
        }
        return names;
    }

    // Members are destroyed in reverse order, so the system, which is given pointers to macros and
    // helpers, goes before them, and the folder goes last.
    QTemporaryDir directory;
    SystemMacros macros;
    QuietProjectHelpers helpers;
    StandardProjectSystem system{&macros, QString(), QStringList(), false, QString(), &helpers,
                                 QStringLiteral("/opt/quenmark")};
    ProjectElement *app = nullptr;
};
}

TEST_F(ProjectSystemBuilderTest, OneJobPerBuildableFileAndUnityFolderInTreeOrder)
{
    system.addFile(app, QStringLiteral("main.c"));
    system.addFile(app, QStringLiteral("notes.txt"));
    system.addFile(app, QStringLiteral("main.h"));
    set(system.addFile(app, QStringLiteral("off.c")), "build_exclude_from_build", "Yes");
    ProjectElement *source = system.addFolder(app, QStringLiteral("Source"), QString());
    system.addFile(source, QStringLiteral("util.cpp"));
    // Naming a unity file makes the folder itself the job, in place of a.c and b.c.
    ProjectElement *unity = system.addFolder(app, QStringLiteral("Unity"), QString());
    set(unity, "unity_build_file_name", "unity.c");
    system.addFile(unity, QStringLiteral("a.c"));
    system.addFile(unity, QStringLiteral("b.c"));
    ProjectElement *skipped = system.addFolder(app, QStringLiteral("Skipped"), QString());
    set(skipped, "unity_build_file_name", "skipped.c");
    set(skipped, "build_exclude_from_build", "Yes");
    ProjectElement *kept = system.addFile(skipped, QStringLiteral("c.c"));

    EXPECT_EQ(collect(0), (QStringList{"main.c", "util.cpp", "Unity"}))
        << "an excluded unity folder is walked, and its files inherit the exclusion";
    // With unity builds off the folder's files become jobs one by one; c.c stays out through the
    // exclusion it inherits.
    EXPECT_EQ(collect(StandardProjectSystem::UnityBuildsOff), (QStringList{"main.c", "util.cpp", "a.c", "b.c"}));
    EXPECT_EQ(collect(StandardProjectSystem::ClassifyHeadersAsSources),
              (QStringList{"main.c", "main.h", "util.cpp", "Unity"}));
    set(kept, "build_exclude_from_build", "No");
    // A file's own "No" outweighs the "Yes" of its folder.
    EXPECT_EQ(collect(0), (QStringList{"main.c", "util.cpp", "Unity", "c.c"}));
}

TEST_F(ProjectSystemBuilderTest, JobsOfOneBuilderAreNumberedInCreationOrder)
{
    system.addFile(app, QStringLiteral("main.c"));
    system.addFile(app, QStringLiteral("second.c"));
    ProjectSystemBuilder builder(&system);
    ProjectJobList first;
    builder.addChildJobs(app, kDebug, 0, first);
    // Must stop the test on failure, because front() and back() need a list that is not empty.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first.front()->serial, 1);
    EXPECT_EQ(first.back()->serial, 2);
    EXPECT_EQ(StandardProjectSystem::getElementName(first.front()->element, false), "main.c");
}
