// The import helper over a real project model: inherited values left alone, unknown names
// reported, dependencies appended once, hidden elements, command lines and import defaults.
#include "ImportProjectHelperFunctionsImpl.h"
#include <project/tests/QuietProjectHelpers.h>
#include "SystemMacros.h"
#include "project/StandardProjectSystem.h"
#include "project/elements/ProjectElement.h"
#include "project/groups/PropertyValueGroupValue.h"
#include "settings/PropertyClass.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class ReportingHelper : public ImportProjectHelperFunctionsImpl
{
public:
    using ImportProjectHelperFunctionsImpl::ImportProjectHelperFunctionsImpl;
    void reportMessage(const QString &text) override { log << text; }
    QStringList log;
};

class ImportProjectHelperFunctionsImplTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        solution = helper.newSolution("S", directory.path(), 8);
        app = helper.newProject(solution, "App", directory.path(), "Executable");
        lib = helper.newProject(solution, "Lib", directory.path(), "Library");
        system.rebuildProjectList(nullptr);
    }
    void TearDown() override { helper.closeSolution(); }

    QTemporaryDir directory;
    SystemMacros macros;
    QuietProjectHelpers projectHelpers;
    StandardProjectSystem system{&macros, QString(), QStringList(), false, QString(), &projectHelpers, "/opt/q"};
    ReportingHelper helper{&system};
    ProjectElement *solution = nullptr;
    ProjectElement *app = nullptr;
    ProjectElement *lib = nullptr;
};

TEST_F(ImportProjectHelperFunctionsImplTest, SettingTheInheritedValueStoresNothing)
{
    const char *name = "c_preprocessor_definitions";
    helper.setProperty(solution, name, "A");
    helper.setProperty(app, name, "Debug", "A");
    EXPECT_EQ(helper.specificSettingFor(app, name, "Debug"), "");
    helper.setProperty(app, name, "Debug", "B");
    EXPECT_EQ(helper.specificSettingFor(app, name, "Debug"), "B");
    // The "Common" form always stores.
    helper.setProperty(app, name, "A");
    EXPECT_EQ(helper.specificSettingFor(app, name, "Common"), "A");
    EXPECT_TRUE(helper.log.isEmpty());
}

TEST_F(ImportProjectHelperFunctionsImplTest, UnknownNamesAreReportedAndGiveEmptyTexts)
{
    EXPECT_EQ(helper.settingFor(app, "no_such_option", "Debug"), "");
    helper.setProperty(app, "no_such_option", "x");
    helper.removeProperty(app, "no_such_option");
    EXPECT_EQ(helper.specificSettingFor(app, "no_such_option", "Debug"), "");
    EXPECT_FALSE(helper.setPropertiesFromCommandOptions(app, "no_such_option", "Debug", {"-DX"}, false));
    EXPECT_EQ(helper.log, QStringList({"settingFor no_such_option failed", "setProperty no_such_option failed",
                                       "removeProperty no_such_option failed",
                                       "specificSettingFor no_such_option failed",
                                       "setPropertiesFromCommandOptions no_such_option failed"}));
    // One of the five options properties: the model distributes the options.
    EXPECT_TRUE(helper.setPropertiesFromCommandOptions(app, "c_additional_options", "Debug", {"-DX"}, false));
    EXPECT_EQ(helper.specificSettingFor(app, "c_preprocessor_definitions", "Debug"), "X");
    EXPECT_EQ(helper.log.size(), 5);
}

TEST_F(ImportProjectHelperFunctionsImplTest, DependenciesAreAppendedOnceAndResolved)
{
    helper.addProjectDependency(app, "Common", "Lib");
    EXPECT_EQ(helper.settingFor(app, "project_dependencies"), "Lib");
    helper.addProjectDependency(app, "Common", "Lib");
    EXPECT_EQ(helper.settingFor(app, "project_dependencies"), "Lib");
    helper.setProjectDependencies(app, "Common", "Lib;Missing");
    EXPECT_EQ(helper.getDependentProjects(app, "Common"), QList<ProjectElement *>({lib}));
}

TEST_F(ImportProjectHelperFunctionsImplTest, HiddenElements)
{
    EXPECT_FALSE(helper.isHidden(app));
    EXPECT_FALSE(helper.isHidden(nullptr));
    helper.setHidden(app, true);
    EXPECT_TRUE(helper.isHidden(app));
    helper.setHidden(app, false);
    EXPECT_FALSE(helper.isHidden(app));
}

TEST_F(ImportProjectHelperFunctionsImplTest, CommandLinesQuoteItemsWithBlanksAndEscapeQuotes)
{
    EXPECT_EQ(helper.joinArguments({"-DA", "a text", "say \"hi there\""}), "-DA \"a text\" \"say \\\"hi there\\\"\"");
    EXPECT_EQ(helper.joinArguments({"-DQ=\"x\""}), "-DQ=\\\"x\\\"");
    EXPECT_EQ(helper.commonConfigurationName(), "Common");
}

TEST_F(ImportProjectHelperFunctionsImplTest, ImportDefaultsLeaveMatchingValuesAlone)
{
    // Inherited from the solution and equal to the default: nothing is stored on the project.
    const char *matching = "linker_map_file";
    ASSERT_NE(system.findPropertyClass(matching), nullptr);
    helper.setProperty(solution, matching, "No");
    // Differing from the default: the project gets the default.
    const char *differing = "c_system_include_directories";
    ASSERT_NE(system.findPropertyClass(differing), nullptr);
    helper.setProperty(app, differing, "/usr/include");
    helper.setImportDefaults(app);
    EXPECT_EQ(helper.specificSettingFor(app, matching, "Common"), "");
    EXPECT_EQ(helper.settingFor(app, matching), "No");
    EXPECT_EQ(helper.specificSettingFor(app, differing, "Common"), "");
    EXPECT_EQ(helper.settingFor(app, differing), "");
}

TEST_F(ImportProjectHelperFunctionsImplTest, AppendedConfigurationIsRegisteredAndMarksTheSolutionChanged)
{
    auto *release = new ProjectElement(&system, &macros, "configuration");
    release->setAttribute("Name", "Release");
    release->setAttribute("c_preprocessor_definitions", "NDEBUG");
    app->modified = false;
    solution->modified = false;
    helper.appendElement(app, release);
    EXPECT_EQ(app->configurations.value("Release"), release);
    EXPECT_EQ(helper.specificSettingFor(app, "c_preprocessor_definitions", "Release"), "NDEBUG");
    EXPECT_TRUE(app->modified);
    EXPECT_TRUE(solution->modified) << "the solution is saved";
}

TEST_F(ImportProjectHelperFunctionsImplTest, RemovedElementLeavesOnlyItsOwnParent)
{
    ProjectElement *folder = helper.addFolder(app, "Sources");
    helper.removeElement(lib, folder);
    EXPECT_EQ(helper.findElement(app, "Sources"), folder);
    helper.removeElement(solution, lib);
    system.rebuildProjectList(nullptr);
    EXPECT_EQ(helper.findElement(solution, "Lib"), nullptr);
    EXPECT_EQ(helper.getProjectType(app, "Common"), "Executable");
}
}

// The framework settles a device by the first executable template whose "Target" group lists it.
TEST(ImportProjectHelperFunctionsImplTargets, TheFirstTemplateListingTheDeviceIsTaken)
{
    QTemporaryDir directory;
    const QString groups = directory.filePath("groups.xml");
    QFile groupsFile(groups);
    ASSERT_TRUE(groupsFile.open(QIODevice::WriteOnly));
    groupsFile.write("<property_groups><group name=\"Target\" default=\"Board A\"><groupEntry name=\"Board A\"/>"
                     "<groupEntry name=\"Board B\"/></group></property_groups>");
    groupsFile.close();
    const QString templates = directory.filePath("project_templates.xml");
    QFile templatesFile(templates);
    ASSERT_TRUE(templatesFile.open(QIODevice::WriteOnly));
    templatesFile.write(QStringLiteral("<!DOCTYPE Project_Templates_File><projects>"
                                       "<project template_name=\"A_LIB\" type=\"Library\">"
                                       "<property name=\"property_groups_file_path\" value=\"%1\"/></project>"
                                       "<project template_name=\"B_EXE\" type=\"Executable\">"
                                       "<property name=\"property_groups_file_path\" value=\"%1\"/></project>"
                                       "<project template_name=\"C_EXE\" type=\"Executable\">"
                                       "<property name=\"property_groups_file_path\" value=\"%1\"/></project>"
                                       "</projects>")
                            .arg(groups)
                            .toUtf8());
    templatesFile.close();
    SystemMacros macros;
    QuietProjectHelpers projectHelpers;
    StandardProjectSystem system{&macros, templates, QStringList(), false, QString(), &projectHelpers, "/opt/q"};
    ReportingHelper helper{&system};
    ProjectElement *solution = helper.newSolution("S", directory.path(), 8);
    ProjectElement *app = helper.newProject(solution, "App", directory.path(), "Executable");
    EXPECT_FALSE(helper.setTargetDevice(app, "Common", "Board C"));
    EXPECT_EQ(helper.getTemplateName(), "");
    ASSERT_TRUE(helper.setTargetDevice(app, "Common", "Board B"));
    EXPECT_EQ(helper.getTemplateName(), "B_EXE");
    PropertyValueGroupClass *group = system.findPropertyGroup(groups, "Target", false, 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(PropertyValueGroupValue(&system, group, app, "Common").propertyValue(), "Board B");
    // The solution's visible configurations, "Common" alone while it has none.
    EXPECT_EQ(helper.getConfigurations(app), QStringList("Common"));
    helper.closeSolution();
}

TEST_F(ImportProjectHelperFunctionsImplTest, TheSolutionKeepsTheImportedOrderOfItsFiles)
{
    system.addFile(app, "second.c");
    system.addFile(app, "first.c");
    ASSERT_TRUE(helper.saveSolution(solution));
    QFile written(directory.filePath("S.duz"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_GE(text.indexOf("first.c"), 0);
    EXPECT_LT(text.indexOf("second.c"), text.indexOf("first.c")) << "the link order of the imported build";
}

// An importer that names one source twice would otherwise have it built, and its symbols linked, twice.
TEST_F(ImportProjectHelperFunctionsImplTest, AFileNamedAgainIsTheElementAddedBefore)
{
    ProjectElement *main = helper.addFile(app, "main.c");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(helper.addFile(app, "./main.c"), main);
    EXPECT_EQ(helper.addFile(app, directory.filePath("main.c")), main);
    ProjectElement *other = helper.addFile(app, "other.c");
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, main);
}
