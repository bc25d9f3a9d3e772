/*
 * Checks how the project_dependencies value of a configuration is edited, expanded into names and
 * projects, and turned into a build order. SetUp opens one small solution for all tests; its
 * projects use plain names, a wildcard, an unknown name, an inherited value and a cycle. Names are
 * resolved first, then projects, and the collecting and ordering calls follow those from project
 * to project.
 */
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "SolutionFixture.h"

namespace {

class ProjectDependenciesTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        // The base creates the system, so it has to run before the property class is looked up.
        SolutionFixture::SetUp();
        ASSERT_EQ(propertyClass("project_dependencies")->type(), PropertyType::StringList);
        // The order of the projects matters, as patterns expand in it. The line break written into
        // core's list checks that space around names is dropped.
        solutionFile = writeFile("deps.duz", R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Deps" target="8" version="2">
  <configuration Name="Common" project_dependencies="external"/>
  <configuration Name="Debug"/>
  <project Name="app">
    <configuration Name="Common" project_dependencies="core;*_test;missing"/>
  </project>
  <project Name="core"><configuration Name="Common" project_dependencies="lib;&#10;b_test"/></project>
  <project Name="lib"/>
  <project Name="a_test"><configuration Name="Common" project_dependencies="lib"/></project>
  <project Name="b_test"/>
  <project Name="ping"><configuration Name="Debug" project_dependencies="pong"/></project>
  <project Name="pong"><configuration Name="Debug" project_dependencies="ping"/></project>
</solution>
)");
        openSolution();
    }
    QStringList names(const QList<ProjectElement *> &projects) const
    {
        QStringList list;
        for (ProjectElement *element : projects)
            list.append(StandardProjectSystem::elementName(element));
        return list;
    }
};

TEST_F(ProjectDependenciesTest, AddAndRemoveEditTheOwnValue)
{
    ProjectElement *lib = project("lib");
    system->addProjectDependency(lib, "Common", "lib2");
    EXPECT_EQ(system->getOwnProjectDependencies(lib, "Common"), "lib2");
    // A project may name itself, but a name already listed is not added again.
    system->addProjectDependency(lib, "Common", "lib");
    system->addProjectDependency(lib, "Common", "lib2");
    EXPECT_EQ(system->getOwnProjectDependencies(lib, "Common"), "lib2;lib");

    system->setElementPropertyValue(lib, propertyClass("project_dependencies"), "Common", "lib;app;lib");
    // Takes out both entries of lib.
    system->removeProjectDependency(lib, "Common", "lib");
    EXPECT_EQ(system->getOwnProjectDependencies(lib, "Common"), "app");
    const size_t records = system->propertyChangeRecords.size();
    // The name is gone already, so the value stays, yet the call still adds a change record.
    system->removeProjectDependency(lib, "Common", "lib");
    EXPECT_EQ(system->getOwnProjectDependencies(lib, "Common"), "app");
    EXPECT_EQ(system->propertyChangeRecords.size(), records + 1);

    // Removing the last name leaves an empty value of its own; removeProjectDependencies takes the
    // value away, which reads as null.
    system->removeProjectDependency(lib, "Common", "app");
    EXPECT_EQ(system->getOwnProjectDependencies(lib, "Common"), "");
    system->removeProjectDependencies(lib, "Common");
    EXPECT_TRUE(system->getOwnProjectDependencies(lib, "Common").isNull());
}

TEST_F(ProjectDependenciesTest, NamesPatternsAndProjects)
{
    ProjectElement *app = project("app");
    // With true the solution's "external" is left out. The pattern expands in its place, and the
    // unknown name stays although it yields no project.
    EXPECT_EQ(system->getProjectDependencyNames(app, "Common", true),
              QStringList({"core", "a_test", "b_test", "missing"}));
    EXPECT_EQ(system->getProjectDependencyNames(app, "Common", false),
              QStringList({"external", "core", "a_test", "b_test", "missing"}));
    EXPECT_EQ(system->getProjectDependencyNames(project("core"), "Common", true), QStringList({"lib", "b_test"}));
    EXPECT_EQ(names(system->getProjectDependencies(app, "Common")), QStringList({"core", "a_test", "b_test"}));
    // A pattern without a match vanishes, unlike an unknown plain name.
    system->setElementPropertyValue(app, propertyClass("project_dependencies"), "Common", "none_*");
    EXPECT_EQ(system->getProjectDependencyNames(app, "Common", true), QStringList());
}

TEST_F(ProjectDependenciesTest, CollectAndBuildOrder)
{
    ProjectElement *app = project("app");
    QList<ProjectElement *> collected;
    // Each project comes before its dependencies: app, core, core's lib and b_test, then a_test,
    // whose lib is already listed.
    system->collectProjectDependencies(app, "Common", collected);
    EXPECT_EQ(names(collected), QStringList({"app", "core", "lib", "b_test", "a_test"}));

    QList<ProjectElement *> order;
    // Here dependencies go first: lib and b_test let core follow, then a_test, and app last.
    system->appendInBuildOrder(app, "Common", order);
    EXPECT_EQ(names(order), QStringList({"lib", "b_test", "core", "a_test", "app"}));
    // Every project comes after the projects it depends on.
    for (ProjectElement *element : order)
        for (ProjectElement *dependency : system->getProjectDependencies(element, "Common"))
            EXPECT_LT(order.indexOf(dependency), order.indexOf(element));
}

// A dependency that leads back to the project being placed waits for its own turn, without a word.
TEST_F(ProjectDependenciesTest, ACycleIsCutWhereItClosesAndNotReported)
{
    QList<ProjectElement *> collected;
    system->collectProjectDependencies(project("ping"), "Debug", collected);
    EXPECT_EQ(names(collected), QStringList({"ping", "pong"}));

    QList<ProjectElement *> order;
    system->appendInBuildOrder(project("ping"), "Debug", order);
    // Placing pong would need ping, which is still being placed, so pong is left out until it is
    // asked for with the same list.
    EXPECT_EQ(names(order), QStringList({"ping"}));
    system->appendInBuildOrder(project("pong"), "Debug", order);
    EXPECT_EQ(names(order), QStringList({"ping", "pong"}));
    EXPECT_TRUE(helpers.warnings.isEmpty());
}

} // namespace
