// ninjaread's template step over a real project model: what the solution had worked out before
// the template's settings is worked out again, and the solution keeps its unsaved changes.
#include "MyImportProjectHelpers.h"
#include "NinjareadRunner.h"

#include <project/tests/QuietProjectHelpers.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include "Path.h"
#include "SystemMacros.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The order of steps carries the test: the library file's path is resolved first, then the
// template is applied to another project, app. Finding the library file's path invalid afterwards
// shows that the refresh reaches beyond the project that took the template.
TEST(MyImportProjectHelpers, ApplyingATemplateRefreshesTheSolutionsResolvedValues)
{
    QTemporaryDir directory;
    QDir().mkpath(directory.filePath("targets"));
    writeText(directory.filePath("targets/project_templates.xml"),
              "<!DOCTYPE Project_Templates_File><projects>\n"
              "  <project template_name=\"T\" type=\"Executable\">\n"
              "    <property name=\"c_preprocessor_definitions\" value=\"BOARD\"/>\n"
              "  </project>\n"
              "</projects>\n");
    // Each object here is handed the address of an earlier one, so the declaration order makes
    // macros and projectHelpers outlive system, and system outlive helpers.
    SystemMacros macros;
    macros.setPathMacro(QStringLiteral("CorvelDir"), Path(directory.path()), QString());
    // This folder is never created; the template file lies in "targets" below CorvelDir instead.
    macros.setPathMacro(QStringLiteral("TargetsDir"), Path(directory.filePath("none")), QString());
    QuietProjectHelpers projectHelpers;
    StandardProjectSystem system{&macros, QString(), QStringList(), false, QString(), &projectHelpers, "/opt/q"};
    // Collects the messages in a list, so that the test can compare their exact text and number.
    struct Helpers : MyImportProjectHelpers {
        using MyImportProjectHelpers::MyImportProjectHelpers;
        void reportMessage(const QString &text) override { log << text; }
        QStringList log;
    } helpers{&system};
    helpers.commandTemplate = QStringLiteral("T");

    ProjectElement *solution = helpers.newSolution("S", directory.path(), 8);
    ProjectElement *library = helpers.newProject(solution, "Lib", directory.path(), "Library");
    ProjectElement *file = helpers.addFile(library, "lib.c");
    EXPECT_EQ(system.getAbsoluteFilePath(file, "Common"), directory.filePath("lib.c"));
    // Without this check the later expectation of an invalid path could pass merely because
    // nothing had been resolved.
    ASSERT_TRUE(file->resolvedPathValid);
    ProjectElement *app = helpers.newProject(solution, "App", directory.path(), "Executable");
    QString target;
    // The template has no "Target" group: it is applied all the same.
    EXPECT_FALSE(helpers.createProjectFromTemplate(target, solution, app, {"Common"}, "GCC_EXE"));
    EXPECT_EQ(helpers.log, QStringList({"Project template T 'Target' property group not found in " +
                                        system.platformName()}));
    // The value from the template shows that it was applied although the call above returned
    // false.
    EXPECT_EQ(helpers.specificSettingFor(app, "c_preprocessor_definitions", "Common"), "BOARD");
    EXPECT_FALSE(file->resolvedPathValid) << "the other project's file resolves again";
    EXPECT_TRUE(system.isSolutionModified()) << "nothing was saved";
    helpers.closeSolution();
}
