/*
 * Runs builds against scripted commands and checks how jobs share the threads and how a failure
 * ends them. A test lays out projects, tells run how long commands last and which outputs fail,
 * and only then calls build with a target, flags and a thread count. Afterwards it reads what run
 * recorded, which covers the last build only.
 */
#include "EngineFixture.h"

namespace {
class BuildRunTest : public EngineFixture
{
};

TEST_F(BuildRunTest, ThreadsRunIndependentJobsSideBySideUpToTheirCount)
{
    ProjectElement *objects = project("P", "Object file");
    for (const char *name : {"f0.c", "f1.c", "f2.c", "f3.c", "f4.c", "f5.c", "f6.c", "f7.c", "f8.c", "f9.c"})
        file(objects, name);
    // Commands must outlast several polls, or the four slots might never be full together and
    // mostRunning could stay below 4.
    run.pollsPerCommand = 3;
    EXPECT_EQ(build(system.solution, 0, 4), BuildResult::Complete);
    EXPECT_EQ(run.commands.size(), 10);
    EXPECT_EQ(run.mostRunning, 4);
    EXPECT_EQ(build(system.solution, 0, 4), BuildResult::UpToDate);
    EXPECT_TRUE(run.commands.isEmpty());
}

TEST_F(BuildRunTest, AJobWaitingForItsDependenciesHoldsItsSlotAndNoLaterJobOvertakesIt)
{
    ProjectElement *lib = project("Lib", "Library");
    ProjectElement *app = project("App", "Executable");
    ProjectElement *other = project("Other", "Object file");
    dependsOn(app, "Lib");
    file(lib, "lib.c");
    file(app, "app.c");
    file(other, "other.c");
    run.pollsPerCommand = 4;
    EXPECT_EQ(build(system.solution, 0, 2), BuildResult::Complete);
    // In plan order App's jobs come before Other's: while App waits for the library in one slot,
    // Other's ready compile is not started in the free one.
    const auto position = [&](const char *pattern) {
        // indexOf matches the expression against a whole entry, hence the trailing ".*".
        return run.commands.indexOf(QRegularExpression(QString::fromLatin1(pattern) + ".*"));
    };
    // A command that never ran gives -1, which would pass both comparisons below.
    ASSERT_GE(position("ar "), 0);
    EXPECT_LT(position("ar "), position("cc .*other.c"));
    EXPECT_LT(position("ar "), position("cc .*app.c"));
}

struct FailureCase
{
    const char *name;
    unsigned flags;
    const char *failing; // output file name, or "missing" for a source that does not exist
    int status;
    const char *report;
    // Commands started, the failing one included. With one thread a failing b.c leaves a.c and
    // b.c, so 2; keeping going adds c.c and the archive, so 4; a missing b.c starts no command
    // itself, so only a.c counts.
    int commands;
};

class BuildFailureTest : public BuildRunTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(BuildFailureTest, AFailedStepIsReportedAndTheBuildEndsFailed)
{
    const FailureCase &c = GetParam();
    ProjectElement *lib = project("Lib", "Library");
    file(lib, "a.c");
    ProjectElement *b = file(lib, "b.c");
    file(lib, "c.c");
    // Wrapped to compare the text; bare pointers would be compared by address.
    if (QLatin1String(c.failing) == QLatin1String("missing"))
        QFile::remove(system.getAbsoluteFilePath(b, kDebug));
    else
        run.statuses.insert(QString::fromLatin1(c.failing), c.status);
    EXPECT_EQ(build(lib, c.flags, 1), BuildResult::Failed);
    EXPECT_TRUE(run.lines.contains(QString::fromUtf8(c.report))) << run.lines.join('\n').toStdString();
    EXPECT_EQ(run.commands.size(), c.commands);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, BuildFailureTest,
    ::testing::Values(
        FailureCase{"StopsTheBuild", 0, "b.o", 2, "error Build failed, exit status 0x2", 2},
        FailureCase{"WideStatus", 0, "b.o", 255, "error Build failed, exit status 0xff", 2},
        FailureCase{"KeepGoingRunsTheRest", BuildFlag::KeepGoing, "b.o", 2,
                    "error Build failed, exit status 0x2 'b.c' in configuration 'Debug' continuing because 'keep "
                    "going on error' has been enabled",
                    4},
        FailureCase{"ErrorsWithoutACommand", 0, "missing", 0, "error Build failed, exit status 0x1", 1}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST_F(BuildRunTest, AFailureEndsTheCommandsOfOtherThreads)
{
    ProjectElement *lib = project("Lib", "Library");
    file(lib, "a.c");
    file(lib, "b.c");
    run.statuses.insert(QStringLiteral("a.o"), 1);
    // Keeps b.c running in the second slot when the failure of a.c is noticed.
    run.pollsPerCommand = 3;
    EXPECT_EQ(build(lib, 0, 2), BuildResult::Failed);
    EXPECT_TRUE(run.lines.filter(QRegularExpression("^terminate cc .*b.c")).size() == 1)
        << run.lines.join('\n').toStdString();
    // The terminated command must no longer count as running once build returns.
    EXPECT_EQ(run.running, 0);
}
}
