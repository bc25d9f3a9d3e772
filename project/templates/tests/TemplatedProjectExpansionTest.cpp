/*
 * Loads solution files whose projects name a template and checks the expanded projects, the
 * reported progress steps and the errors. Each test writes its own solution through writeSolution,
 * whose templates_file pattern reaches the template file that SetUp wrote, and then runs
 * expandTemplatedProjects with or without a template handler. Results are read back from the
 * system's solution tree and from the progress member, which gathers steps over the loads of one
 * test. writeSolution has to come before a load, because until then solutionFile still points at
 * the fixture's demo solution.
 */
#include "ProjectElement.h"
#include <project/tests/CollectingLoadProgress.h>
#include "ProjectTemplates.h"
#include "SolutionFixture.h"
#include "SolutionLoadError.h"

namespace {
const QString kCommon = QStringLiteral("Common");

// Keeps the step titles as well as the lines.
class StepRecordingProgress : public CollectingLoadProgress
{
public:
    void beginGroup(const QString &text, int kind) override
    {
        // The title is kept before the call goes on to the base class, which does the counting
        // that depth() relies on.
        steps.append(text);
        CollectingLoadProgress::beginGroup(text, kind);
    }
    QStringList steps;
};

// Gives the same answer for each project and keeps the names it was asked about, in order. The
// template name travels back through the reference argument, while the return value says whether
// there is one: an empty answer returns false, which plays a handler that declines.
class FixedTemplateHandler : public TemplateNotFoundErrorHandler
{
public:
    bool chooseTemplate(ProjectTemplates *templates, const QString &projectName, QString &templateName) override
    {
        asked.append(projectName);
        templateName = answer;
        return templates && !answer.isEmpty();
    }
    QString answer;
    QStringList asked;
};

const char *const kTemplates = R"x(<!DOCTYPE Project_Templates_File><projects>
  <project template_name="APP" template_target="5" type="Executable">
    <configuration name="$(Configuration)"/>
    <property name="c_optimization" value="Size" configuration="$(Configuration)"/>
    <folder name="Source Files" filter="c"><file name="main.c"/></folder>
    <choose name="board" default="A">
      <choice name="A"><file name="board_a.c"/></choice><choice name="B"><file name="board_b.c"/></choice>
    </choose>
  </project>
  <project template_name="STAGING" type="Staging"/>
</projects>)x";

class TemplatedProjectExpansionTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        writeFile(QStringLiteral("templates/app.xml"), kTemplates);
    }
    void writeSolution(const char *projects)
    {
        // Opening for writing truncates the file, so a loop can call this for one case after
        // another and reuse the same path.
        solutionFile = writeFile(QStringLiteral("templated.duz"),
                                 QByteArray("<!DOCTYPE Halvane_Project_File>\n<solution Name=\"T\" version=\"2\""
                                            " templates_file=\"templates/*.xml\">") +
                                     projects + "</solution>\n");
    }
    SolutionLoadError loadError(TemplateNotFoundErrorHandler *handler = nullptr)
    {
        // The thrown error is returned as a value so that a test can compare its fields. A load
        // that succeeds yields the message "no error", which then shows up in the failed
        // comparison. Exceptions of other types pass through.
        try {
            system->expandTemplatedProjects(solutionFile, nullptr, handler, &progress, true);
        } catch (const SolutionLoadError &error) {
            return error;
        }
        return SolutionLoadError(QString(), QStringLiteral("no error"));
    }
    QStringList fileNames(ProjectElement *element)
    {
        QStringList names;
        // Names keep the order in which fileElements yields them, and the list comparisons in the
        // tests depend on that order.
        for (ProjectElement *file : StandardProjectSystem::fileElements(element))
            names.append(StandardProjectSystem::elementName(file));
        return names;
    }

    StepRecordingProgress progress;
};
}

TEST_F(TemplatedProjectExpansionTest, ProjectsAreExpandedAndLoadBackWithoutTemplateAttributes)
{
    // The configuration list has an empty entry in the middle and another at its end, and the load
    // has to cope with both.
    writeSolution(R"(<project Name="App" template_name="APP" template_configurations="Debug;;Release;"
                      template_choices="board=B"><configuration Name="Common" project_directory="app"/></project>)");
    system->expandTemplatedProjects(solutionFile, nullptr, nullptr, &progress, true);
    // The comparison is exact, so it also fixes the order: expansion is finished before the
    // projects are mapped.
    EXPECT_EQ(progress.steps, QStringList({"Loading solution templated.duz", "Expanding templated projects",
                                           "Expanding project 'App'", "Mapping project information",
                                           "Mapping project App"}));
    // Zero means that the groups begun were also ended. A surplus endGroup would not show here,
    // since the base class does not count below zero.
    EXPECT_EQ(progress.depth(), 0);
    EXPECT_EQ(progress.messages(), QStringList({"duplicate template_name 'STAGING'"}));
    ProjectElement *app = project(QStringLiteral("App"));
    ASSERT_TRUE(app);
    for (const char *name : {"template_name", "template_configurations", "template_choices"})
        EXPECT_FALSE(app->XMLElement::hasAttribute(name)) << name;
    // main.c comes from the template's folder and board_b.c from the choice board=B, which
    // overrides the default A.
    EXPECT_EQ(fileNames(app), QStringList({"main.c", "board_b.c"}));
    // The fixture's own default for this option is "Level 1", so "Size" can only have come from
    // the template.
    EXPECT_EQ(system->getElementPropertyValue(app, propertyClass("c_optimization"), QStringLiteral("Release")),
              QLatin1String("Size"));
    // The solution text declares no configurations itself, so Debug reached the solution level
    // through the expansion.
    EXPECT_TRUE(StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Debug")));

    // The round trip shows that the saved file holds the expanded content. Closing first makes the
    // second load start with nothing open, and the project must be looked up again afterwards.
    ASSERT_TRUE(system->saveSolutionFileAs(system->solution, path(QStringLiteral("saved.duz")), false));
    system->closeSolution();
    system->expandTemplatedProjects(path(QStringLiteral("saved.duz")), nullptr, nullptr, nullptr, true);
    app = project(QStringLiteral("App"));
    ASSERT_TRUE(app);
    EXPECT_FALSE(app->XMLElement::hasAttribute("template_name"));
    EXPECT_EQ(fileNames(app), QStringList({"main.c", "board_b.c"}));
    EXPECT_EQ(system->getElementPropertyValue(app, propertyClass("c_optimization"), QStringLiteral("Debug")),
              QLatin1String("Size"));
    // The template's type attribute ends up as the project_type property in the Common
    // configuration.
    EXPECT_EQ(system->getElementPropertyValue(app, propertyClass("project_type"), kCommon),
              QLatin1String("Executable"));
}

TEST_F(TemplatedProjectExpansionTest, ProjectsWithoutAUsableTemplateFailTheLoad)
{
    const struct
    {
        const char *project;
        const char *file;
        const char *message;
    } cases[] = {
        {R"(<project Name="App" template_name="NOPE"/>)", "NOPE", "project template not found"},
        {R"(<project Name="App" template_name=""/>)", "templated.duz", "no template for project App"},
    };
    // An unknown name is reported in place of the file, as NOPE, while an empty name is reported
    // against the solution file. That one carries a directory in front, hence the endsWith.
    for (const auto &c : cases) {
        writeSolution(c.project);
        const SolutionLoadError error = loadError();
        EXPECT_TRUE(error.fileName.endsWith(QLatin1String(c.file))) << error.fileName.toStdString();
        EXPECT_EQ(error.message, QLatin1String(c.message));
        EXPECT_EQ(error.line, -1);
        EXPECT_FALSE(system->solution);
        // Groups must be closed even when the load ends in an exception. Both cases share one
        // progress object, so a group left open by the first would still count in the second.
        EXPECT_EQ(progress.depth(), 0);
    }
}

TEST_F(TemplatedProjectExpansionTest, TheHandlerNamesTemplatesForProjectsWithoutOne)
{
    writeSolution(R"(<project Name="One" template_name=""/><project Name="Two" template_name=""/>)");
    FixedTemplateHandler handler;
    handler.answer = QStringLiteral("APP");
    system->expandTemplatedProjects(solutionFile, nullptr, &handler, &progress, true);
    EXPECT_EQ(handler.asked, QStringList({"One", "Two"}));
    // The handler supplies only a template name and no choices, so the default board A is used.
    EXPECT_EQ(fileNames(project(QStringLiteral("Two"))), QStringList({"main.c", "board_a.c"}));

    // With an empty answer the handler declines, and the load stops at the first project, so the
    // message names One and not Two.
    handler.answer.clear();
    EXPECT_EQ(loadError(&handler).message, QLatin1String("no template for project One"));
}

TEST_F(TemplatedProjectExpansionTest, ASolutionWithoutTemplatesOrDynamicFoldersOnlyMapsProjects)
{
    writeSolution(R"(<project Name="Plain"><configuration Name="Common" project_type="Library"/></project>)");
    system->expandTemplatedProjects(solutionFile, nullptr, nullptr, &progress, true);
    // The solution names a templates_file, but no project uses a template, so neither expansion
    // step is reported.
    EXPECT_EQ(progress.steps, QStringList({"Loading solution templated.duz", "Mapping project information",
                                           "Mapping project Plain"}));
}

// Loading over a solution that is still open marks the expanded project modified, so it is offered
// for saving; a load into a project system with nothing open (never loaded, or closed) does not.
TEST_F(TemplatedProjectExpansionTest, AnExpandedProjectIsModifiedOnlyWhenASolutionWasOpen)
{
    writeSolution(R"(<project Name="App" template_name="APP"/><project Name="Plain"/>)");
    const struct
    {
        const char *before;
        bool modified;
    } cases[] = {{"fresh", false}, {"still open", true}, {"closed", false}};
    // The rows share one system, so "fresh" has to come first: after any round a solution is left
    // open, and a later row could no longer stand for a system that never loaded anything.
    for (const auto &c : cases) {
        // A std::string makes the comparisons below compare text and not pointers.
        const std::string before = c.before;
        if (before != "fresh")
            system->expandTemplatedProjects(solutionFile, nullptr, nullptr, nullptr, true);
        if (before == "closed")
            system->closeSolution();
        system->expandTemplatedProjects(solutionFile, nullptr, nullptr, nullptr, true);
        ASSERT_TRUE(project(QStringLiteral("App"))) << c.before;
        EXPECT_EQ(project(QStringLiteral("App"))->modified, c.modified) << c.before;
        // Plain uses no template and stays unmodified in all three cases, so the solution's
        // modified state asked for below follows App alone.
        EXPECT_FALSE(project(QStringLiteral("Plain"))->modified) << c.before;
        EXPECT_EQ(system->isSolutionModified(), c.modified) << c.before;
    }
}
