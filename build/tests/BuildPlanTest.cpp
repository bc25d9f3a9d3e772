/*
 * Checks how the engine turns a solution into an ordered list of jobs, and what happens when that
 * list is built. Some tests call generateJobs and turn the jobs into readable names plus the
 * serial numbers each one waits for; others run whole builds and look at the result and the
 * recorded commands. Warnings collected by the fixture's helpers show which dependency problems
 * were reported. A builder subclass acts from inside the idle hook to test stopping and nesting.
 */
#include "BuildThread.h"
#include "EngineFixture.h"
#include "HException.h"
#include "ProjectJob.h"

namespace {
class BuildPlanTest : public EngineFixture
{
protected:
    // "name kind" for each planned job: begin, dirs, file (its element's name) or steps.
    QStringList plan(ProjectElement *element, unsigned flags = 0)
    {
        ProjectSystemBuilder engine(&system);
        ProjectJobList jobs;
        Builder none;
        Builder *builders[] = {&none};
        engine.generateJobs(element, kDebug, 1, builders, &idler, flags, true, false, jobs);
        QStringList names;
        int serial = 0;
        for (ProjectJob *job : jobs) {
            // Serials count from 1 in list order, so a number in waitsFor names a position in the
            // returned list: serial 1 is its first entry.
            EXPECT_EQ(job->serial, ++serial);
            const QString name = StandardProjectSystem::elementName(job->element);
            // The directory test comes first, so such a job is reported as "dirs" whatever start
            // or finish flags it has. For a finish job, NoChildren separates "steps", where the
            // files have jobs of their own, from "whole".
            if (engine.isDirectoryJob(job))
                names.append(name + " dirs");
            else if (job->flags & BuildFlag::StartJob)
                names.append(name + " begin");
            else if (job->flags & BuildFlag::FinishJob)
                names.append(name + ((job->flags & BuildFlag::NoChildren) ? " steps" : " whole"));
            else
                names.append(name + " file");
            // The dependencies keep the job's own order, so expected strings such as "2,3,1" check
            // the order as well as the set.
            QStringList waits;
            for (ProjectJob *dependency : job->dependencies)
                waits.append(QString::number(dependency->serial));
            waitsFor.append(waits.join(QLatin1Char(',')));
        }
        // The names and serials have been collected by now; the passes run until the engine
        // reports no more work, and their result is not examined.
        int result = 0;
        while (engine.runPass(result)) {
        }
        return names;
    }
    // One entry per planned job, added by every call of plan and not cleared there. A test that
    // plans more than once must clear it before using indexes for the later plan.
    QStringList waitsFor;
};

TEST_F(BuildPlanTest, DependenciesArePlannedFirstAndEachProjectOnce)
{
    ProjectElement *app = project("App", "Executable");
    ProjectElement *lib = project("Lib", "Library");
    dependsOn(app, "Lib");
    file(app, "main.c");
    file(app, "util.c");
    file(lib, "a.c");
    file(lib, "b.c");
    EXPECT_EQ(plan(system.solution), (QStringList{"Lib begin", "a.c file", "b.c file", "Lib steps", "App begin",
                                                  "main.c file", "util.c file", "App steps"}));
    // Lib's begin, a.c, b.c and steps are jobs 1 to 4, App's are 5 to 8. Both Lib files wait for
    // 1, Lib's steps for 2, 3 and 1, and App's begin for 4, so nothing of App starts before Lib
    // has finished.
    EXPECT_EQ(waitsFor, (QStringList{"", "1", "1", "2,3,1", "4", "5", "5", "6,7,5"}));

    // Planning App alone still brings in Lib, and WholeElements replaces the file jobs with one
    // finish job per project.
    EXPECT_EQ(plan(app, BuildFlag::WholeElements), (QStringList{"Lib begin", "Lib whole", "App begin", "App whole"}));
    EXPECT_EQ(plan(app, BuildFlag::Export | BuildFlag::WholeElements),
              (QStringList{"Lib dirs", "Lib begin", "Lib whole", "App dirs", "App begin", "App whole"}));
    set(lib, "build_exclude_from_build", "Yes");
    EXPECT_EQ(plan(system.solution, BuildFlag::WholeElements), (QStringList{"App begin", "App whole"}))
        << "an excluded dependency is skipped silently";
    EXPECT_TRUE(helpers.warnings.isEmpty());
}

TEST_F(BuildPlanTest, DependencyProblemsAreWarnedAndTheProjectIsStillBuilt)
{
    ProjectElement *a = project("A", "Executable");
    ProjectElement *b = project("B", "Library");
    ProjectElement *self = project("Self", "Library");
    dependsOn(a, "B");
    dependsOn(b, "A");
    dependsOn(self, "Self");
    dependsOn(self, "Missing");
    // Only the faulty dependency is dropped. A comes before B although it names B as a dependency,
    // because the cycle leaves no usable order between them.
    EXPECT_EQ(plan(system.solution, BuildFlag::WholeElements),
              (QStringList{"A begin", "A whole", "B begin", "B whole", "Self begin", "Self whole"}));
    // Both ends of the A and B cycle are reported, each from its own side. Self has two problems,
    // which arrive as one warning with '|' between them.
    EXPECT_EQ(helpers.warnings,
              (QStringList{"Dependency error detected in 'A': Project 'A' has cyclic dependency on project 'B'",
                           "Dependency error detected in 'B': Project 'B' has cyclic dependency on project 'A'",
                           "Dependency error detected in 'Self': Project 'Self' has cyclic dependency on project "
                           "'Self'|Can't find project 'Missing'"}));
    // The others are built, but a project built without a dependency fails the build.
    EXPECT_EQ(build(system.solution, BuildFlag::WholeElements), BuildResult::Failed);
    EXPECT_FALSE(run.commands.isEmpty());
}

TEST_F(BuildPlanTest, ACycleAmongFileJobsIsWarnedAtEachLevelAndStopsTheBuild)
{
    ProjectElement *app = project("App", "Executable");
    ProjectElement *a = file(app, "a.c");
    ProjectElement *b = file(app, "b.c");
    ProjectElement *c = file(app, "c.c");
    // Each file maps to the files it needs: a.c needs b.c, b.c needs c.c, and c.c needs a.c again.
    system.filePrerequisites = {{a, {b}}, {b, {c}}, {c, {a}}};
    EXPECT_EQ(plan(app), (QStringList{"App begin"})) << "no file job and no finish job";
    // The cycle is noticed at c.c, the deepest level, so its warning comes first and those of b.c
    // and a.c follow on the way back.
    EXPECT_EQ(helpers.warnings, (QStringList{"Cyclic Dependency Detected: Cycle between 'c.c' and 'a.c'",
                                             "Cyclic Dependency Detected: Cycle between 'b.c' and 'c.c'",
                                             "Cyclic Dependency Detected: Cycle between 'a.c' and 'b.c'"}));
    EXPECT_EQ(build(app), BuildResult::Terminated);
    EXPECT_TRUE(run.commands.isEmpty());

    // Without the cycle each file waits for what it needs.
    system.filePrerequisites = {{b, {a}}, {c, {b}}};
    // The cyclic plan left one entry, for App's begin. If it stayed, mid(1, 3) below would start
    // at the new begin job instead of a.c.
    waitsFor.clear();
    EXPECT_EQ(plan(app), (QStringList{"App begin", "a.c file", "b.c file", "c.c file", "App steps"}));
    // Here b.c is job 3 and waits for a.c (2) and the begin job (1); c.c waits for b.c (3) and the
    // begin job.
    EXPECT_EQ(waitsFor.mid(1, 3), (QStringList{"1", "2,1", "3,1"}));
}

TEST_F(BuildPlanTest, ABatchBuildTakesEachProjectsBatchConfigurations)
{
    ProjectElement *app = project("App", "Executable");
    ProjectElement *lib = project("Lib", "Library");
    dependsOn(app, "Lib");
    for (const char *name : {"Release", "Nightly"})
        system.setElementPropertyValue(system.solution, system.ProjectSystem::findPropertyClass("build_always_rebuild"),
                                       QString::fromLatin1(name), QStringLiteral("No"));
    set(system.solution, "batch_build_configurations", "Debug;Release");
    ProjectSystemBuilder engine(&system);
    ProjectJobList jobs;
    Builder none;
    Builder *builders[] = {&none};
    // The last argument is true here and false in the other plans, so the configurations come from
    // the batch property and not from kDebug alone. Nightly also has a property value but is not
    // in that list, so it gets no jobs.
    engine.generateJobs(system.solution, kDebug, 1, builders, &idler, BuildFlag::WholeElements, true, true, jobs);
    QStringList planned;
    for (ProjectJob *job : jobs)
        if (job->flags & BuildFlag::StartJob)
            planned.append(StandardProjectSystem::elementName(job->element) + " " + job->configuration);
    // Lib is planned in both configurations before App's first one.
    EXPECT_EQ(planned, (QStringList{"Lib Debug", "Lib Release", "App Debug", "App Release"}));
    int result = 0;
    while (engine.runPass(result)) {
    }
    EXPECT_TRUE(helpers.warnings.isEmpty()) << lib;
}

TEST_F(BuildPlanTest, DependenciesAreChainedUnlessTheyMayBuildInParallel)
{
    struct Case
    {
        const char *type;
        const char *parallel;
        bool chained;
    };
    // The project type decides when the property is "Default"; an explicit "Yes" or "No" overrides
    // it in either direction.
    const Case cases[] = {{"Staging", "Default", true},   {"Combining", "Default", true},
                          {"Executable", "Default", false}, {"Staging", "Yes", false},
                          {"Executable", "No", true}};
    ProjectElement *top = project("Top", "Executable");
    project("D1", "Library");
    project("D2", "Library");
    dependsOn(top, "D1");
    dependsOn(top, "D2");
    for (const Case &c : cases) {
        set(top, "project_type", QString::fromLatin1(c.type));
        set(top, "project_can_build_in_parallel", QString::fromLatin1(c.parallel));
        waitsFor.clear();
        ASSERT_EQ(plan(top, BuildFlag::WholeElements),
                  (QStringList{"D1 begin", "D1 whole", "D2 begin", "D2 whole", "Top begin", "Top whole"}));
        // Entry 2 is D2's begin. When chained it waits for job 2, D1's finish; otherwise it waits
        // for nothing and may run beside D1.
        EXPECT_EQ(waitsFor[2], c.chained ? "2" : "") << c.type << " " << c.parallel;
    }
}

TEST_F(BuildPlanTest, AFileIsBuiltByAStartAndAFinishJob)
{
    ProjectElement *app = project("App", "Executable");
    ProjectElement *main = file(app, "main.c");
    EXPECT_EQ(plan(main), (QStringList{"main.c begin", "main.c whole"}));
    EXPECT_EQ(build(main, 0, 4), BuildResult::Complete);
    // The single command is the compile; building one file does not link the project.
    EXPECT_EQ(run.commands.size(), 1);
}

TEST_F(BuildPlanTest, StartJobsAnnounceTheirElement)
{
    ProjectElement *app = project("App", "Executable");
    ProjectElement *folder = system.addFolder(app, QStringLiteral("Src"), QString());
    ProjectElement *main = file(folder, "main.c");
    // The text names the project and solution around the element but not a folder between them:
    // main.c lies in Src, yet only App and S appear. NoBuild alone gives "Checking", while Clean
    // with NoBuild gives "Cleaning".
    const struct
    {
        ProjectElement *element;
        unsigned flags;
        const char *text;
    } cases[] = {
        {app, 0, "Building 'App' from solution 'S' in configuration 'Debug'"},
        {main, BuildFlag::Clean | BuildFlag::NoBuild, "Cleaning 'main.c' from project 'App' from solution 'S' in "
                                                      "configuration 'Debug'"},
        {folder, BuildFlag::Rebuild, "Rebuilding 'Src' from project 'App' from solution 'S' in configuration 'Debug'"},
        {app, BuildFlag::NoBuild | BuildFlag::Quiet, "Checking 'App' from solution 'S' in configuration 'Debug'"},
        {app, BuildFlag::Analyse, "Analyzing 'App' from solution 'S' in configuration 'Debug'"},
        {app, BuildFlag::NoAnnouncement, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stepDescription(nullptr, c.element, kDebug, c.flags), QString::fromLatin1(c.text));
}

// Lets a test act in the middle of a build: idle can request a stop at a chosen call or run a
// function once, keeping the message of an HException it throws.
class PlanningBuilder : public ProjectSystemBuilder
{
public:
    using ProjectSystemBuilder::ProjectSystemBuilder;
    void idle() override
    {
        ++idles;
        // Zero means no stop. The equality makes the request once, at exactly that call.
        if (stopAt && idles == stopAt)
            requestStop();
        if (nested) {
            try {
                nested();
            } catch (const HException &refused) {
                // The exception ends here, so the outer build carries on and the test can read the
                // message afterwards.
                refusal = QString::fromStdString(refused.message);
            }
            nested = nullptr;
        }
    }
    int idles = 0;
    int stopAt = 0;
    std::function<void()> nested;
    QString refusal;
};

TEST_F(BuildPlanTest, AStopDuringPlanningStartsNoJob)
{
    ProjectElement *app = project("App", "Executable");
    file(app, "main.c");
    PlanningBuilder engine(&system);
    engine.stopAt = 1;
    ScriptedBuilder builder(run);
    Builder *builders[] = {&builder};
    EXPECT_EQ(engine.build(system.solution, kDebug, 1, builders, &idler, 0, true, false), BuildResult::Terminated);
    EXPECT_TRUE(run.commands.isEmpty());
}

TEST_F(BuildPlanTest, ABuildStartedFromTheIdleHookIsRefused)
{
    ProjectElement *app = project("App", "Executable");
    file(app, "main.c");
    PlanningBuilder engine(&system);
    ScriptedBuilder builder(run);
    Builder *builders[] = {&builder};
    engine.nested = [&] {
        ProjectSystemBuilder inner(&system);
        inner.build(app, kDebug, 1, builders, &idler, 0, true, false);
    };
    // The refused inner build must not disturb the outer one, which still completes.
    EXPECT_EQ(engine.build(system.solution, kDebug, 1, builders, &idler, 0, true, false), BuildResult::Complete);
    EXPECT_EQ(engine.refusal, "a build is already running; it must end before another one starts");
    EXPECT_EQ(run.commands.size(), 2) << "the compile and the link of the outer build only";
}
}
