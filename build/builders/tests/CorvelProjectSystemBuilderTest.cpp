// The IDE's build request as its own idler: project groups in the log, their steps and the
// window's progress, over a real build of the example project shapes.
#include "../../tests/EngineFixture.h"
#include "BuildLog.h"
#include "CorvelBuilder.h"
#include "CorvelProjectSystemBuilder.h"
#include "StandardDiagnosticParser.h"

namespace {

// The window as the request sees it: the configuration it builds and the progress it was told.
class ProgressWindow : public CorvelBuildWindow
{
public:
    BuildLogItem *groupItemFor(ProjectElement *, const QString &) override { return nullptr; }
    QString buildConfiguration() const override { return "Debug"; }
    void updateElement(ProjectElement *element) override { updated.push_back(element); }
    void setBuildProgress(int done, int total) override { progress.push_back({done, total}); }

    std::vector<ProjectElement *> updated;
    std::vector<std::pair<int, int>> progress;
};

class CorvelProjectSystemBuilderTest : public EngineFixture
{
protected:
    BuildLog log;
    ProgressWindow window;
};

} // namespace

TEST_F(CorvelProjectSystemBuilderTest, ProjectGroupsCountTheirStepsAndEndWithTheProject)
{
    CorvelProjectSystemBuilder request(&system, &log);
    request.setWindow(&window);
    ProjectElement *app = project("App", "Library");
    ProjectElement *source = file(app, "one.c");
    request.setStepTotal(3);
    request.beginProject(app, "Building 'App'", kDebug, 2);
    BuildLogItem *group = log.root()->child(0);
    EXPECT_EQ(group->messageText(), "Building 'App'");
    EXPECT_EQ(group->flags(), BuildLogFlags::Timed | BuildLogFlags::CountsTargets);
    EXPECT_EQ(group->totalSteps, 2);

    // A file's steps count into its project's group, never past the group's total.
    EXPECT_EQ(request.groupItemFor(source, kDebug), group);
    EXPECT_EQ(request.groupItemFor(source, "Release"), nullptr);
    for (int i = 0; i < 3; ++i)
        request.stepDone(source, kDebug);
    EXPECT_EQ(group->doneSteps, 2);
    EXPECT_EQ(window.progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

    request.endProject(app, kDebug);
    EXPECT_TRUE(group->completed);
    EXPECT_EQ(window.updated, std::vector<ProjectElement *>({app}));
    EXPECT_EQ(request.groupItemFor(source, kDebug), nullptr);
    // Outside any open group a step only moves the window's progress on.
    request.stepDone(source, kDebug);
    EXPECT_EQ(group->doneSteps, 2);
    EXPECT_EQ(window.progress.back(), std::make_pair(4, 3));
}

TEST_F(CorvelProjectSystemBuilderTest, ARealBuildPutsItsStepsUnderTheProjectGroup)
{
    ProjectElement *app = project("App", "Library");
    file(app, "one.c");
    file(app, "two.c");
    CorvelProjectSystemBuilder request(&system, &log);
    request.setWindow(&window);
    StandardDiagnosticParser parser;
    CorvelBuilder builder(&request, 1, &parser, &log, 0, true);
    builder.setWindow(&request);
    Builder *builders[] = {&builder};
    EXPECT_EQ(request.build(system.solution, kDebug, 1, builders, request.idler(), 0, true, false),
              BuildResult::Complete);
    ASSERT_GE(log.root()->childCount(), 1);
    const BuildLogItem *group = log.root()->child(0);
    EXPECT_TRUE(group->messageText().contains("App")) << group->messageText().toStdString();
    EXPECT_GE(group->childCount(), 2) << "the compile steps sit in the project's group";
    EXPECT_TRUE(group->completed);
    ASSERT_FALSE(window.progress.empty());
    EXPECT_EQ(window.progress.back().first, request.stepsDone());
    EXPECT_EQ(window.progress.back().second, request.stepTotal());
}
