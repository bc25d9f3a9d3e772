/*
 * Tests the configuration queries on a small solution written to disk for each test. The sample
 * mixes visible and hidden configurations, two platforms, names that differ only in case, and
 * inheritance in two steps, so that a wrong rule changes at least one expected list. Numeric flags
 * are passed to configurationNames directly: 4 asks for visible names, 2 for hidden ones, 1 adds
 * "Common", and 8 asks for loader configurations.
 */
#include "ConfigurationPropertyValues.h"
#include "ProjectElement.h"
#include "PropertyChangeRecord.h"
#include "PropertyClass.h"
#include "SolutionFixture.h"

namespace {
const QString kCommon = QStringLiteral("Common");

// Flash inherits Base and ARM Flash Debug inherits Flash, which separates direct from indirect
// inheritance. Loader carries target_loader, an attribute no registered property stands for, while
// Plain has nothing but its name.
const char *const kConfigurations = R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Configs" target="8" version="2">
  <configuration Name="Common" batch_build_configurations="debug;*Release"/>
  <configuration Name="Debug"/>
  <configuration Name="Release"/>
  <configuration Name="Flash Release"/>
  <configuration Name="flash release"/>
  <configuration Name="THUMB" hidden="Yes"/>
  <configuration Name="Windows" Platform="W32"/>
  <configuration Name="Hosted" Platform="W32" hidden="Yes"/>
  <configuration Name="Flash" hidden="Yes" inherited_configurations="Base"/>
  <configuration Name="Base" hidden="Yes"/>
  <configuration Name="ARM Flash Debug" inherited_configurations="THUMB;Flash;Debug"/>
  <project Name="App">
    <configuration Name="Common" project_type="Executable"/>
    <configuration Name="Loader" hidden="Yes" target_loader="x"/>
    <configuration Name="Plain"/>
    <file file_name="main.c"/>
  </project>
</solution>
)";

// Lets the expected lists be written in any order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

}

class ConfigurationTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the file, then opening it; the project can be looked
        // up only in the opened solution.
        SolutionFixture::SetUp();
        solutionFile = writeFile(QStringLiteral("configs.duz"), kConfigurations);
        openSolution();
        app = project(QStringLiteral("App"));
    }
    // Asks through the project, so for flags other than 8 the step from a project to its solution
    // is tested too.
    QStringList names(unsigned flags) { return sorted(system->configurationNames(app, flags)); }

    ProjectElement *app = nullptr;
};

TEST_F(ConfigurationTest, NamesByVisibilityAndPlatform)
{
    // Windows is missing because it belongs to the platform W32. Hosted belongs there too but
    // still appears below, as hidden names are not filtered by platform.
    const QStringList visible{"ARM Flash Debug", "Debug", "Flash Release", "Release", "flash release"};
    const QStringList hidden{"Base", "Flash", "Hosted", "THUMB"};
    EXPECT_EQ(names(4), visible);
    EXPECT_EQ(names(2), hidden);
    EXPECT_EQ(names(5), sorted(visible + QStringList(kCommon)));
    // Both kinds together still leave "Common" out, since its flag is not set and the result is
    // not empty.
    EXPECT_EQ(names(6), sorted(visible + hidden));
    EXPECT_EQ(names(8), QStringList("Plain")) << "a target property that is not registered is ordinary";
    // Registers c_defines as a listed property. Once Loader holds that attribute in place of
    // target_loader, each of its attributes is known and it joins Plain.
    system->addPropertyClass(propertyClass("c_defines"), true, 0);
    ProjectElement *loader = StandardProjectSystem::configurationElement(app, QStringLiteral("Loader"));
    loader->setAttribute(QStringLiteral("c_defines"), QStringLiteral("x"));
    loader->removeAttribute(QStringLiteral("target_loader"));
    EXPECT_EQ(names(8), QStringList({"Loader", "Plain"}));
    // Starting from a configuration entry inside the project leads to the same solution and its
    // five visible names.
    EXPECT_EQ(system->configurationNames(StandardProjectSystem::configurationElement(app, kCommon), 4).size(), 5);
    EXPECT_FALSE(system->isLoaderConfiguration(nullptr));
}

TEST_F(ConfigurationTest, OnlyHiddenConfigurationsGiveCommonAlone)
{
    writeFile(QStringLiteral("hidden.duz"), R"(<!DOCTYPE Halvane_Project_File>
<solution Name="H" target="8" version="2"><configuration Name="X" hidden="Yes"/></solution>
)");
    solutionFile = path("hidden.duz");
    openSolution();
    // The null element means the open solution. X is hidden, so no visible name is found and
    // "Common" fills the empty list.
    EXPECT_EQ(system->configurationNames(nullptr, 4), QStringList(kCommon));
}

TEST_F(ConfigurationTest, BatchBuildSelection)
{
    // In the first case "debug" finds Debug in spite of its case, while "*Release" must match case
    // and so skips "flash release". "Common;Debug" yields Debug alone, because "Common" is a
    // candidate only when it stands by itself. "Debu?" has no "*" and is taken as a plain name.
    const struct {
        const char *patterns;
        QStringList expected;
    } cases[] = {
        {"debug;*Release", {"Debug", "Flash Release", "Release"}},
        {"Common", {"Common"}},
        {"Common;Debug", {"Debug"}},
        {"Debug;Debug", {"Debug", "Debug"}},
        {"Missing;[DR]*", {"Debug", "Release"}},
        {"Debu?", {}},
    };
    PropertyClass *batch = propertyClass("batch_build_configurations");
    for (const auto &c : cases) {
        // Stored on the solution but read through the project, so the patterns have to be found
        // further up the tree.
        system->setElementPropertyValue(system->solution, batch, kCommon, QString::fromLatin1(c.patterns));
        EXPECT_EQ(system->matchingConfigurations(app, kCommon), c.expected) << c.patterns;
    }
    // A "*" stands for any run of characters, a "/" among them.
    system->createElement(system->solution, QStringLiteral("Flash/RAM Release"), 4);
    system->setElementPropertyValue(system->solution, batch, kCommon, QStringLiteral("Flash*Release"));
    // The space sorts before the slash, which puts "Flash Release" first; "flash release" fails on
    // case.
    EXPECT_EQ(system->matchingConfigurations(app, kCommon), QStringList({"Flash Release", "Flash/RAM Release"}));
}

TEST_F(ConfigurationTest, InheritedListsDefiningConfigurationAndChangeChecks)
{
    const QString armFlashDebug = QStringLiteral("ARM Flash Debug");
    InheritedConfigurationsProjectPropertyValue inherited(system.get(), system->inheritedConfigurationsClass,
                                                          armFlashDebug, app);
    EXPECT_EQ(inherited.propertyValue(), "THUMB;Flash;Debug");
    PublicConfigurationsProjectPropertyValue publicList(system.get(), system->nameClass, kCommon, app);
    EXPECT_EQ(sorted(publicList.propertyValue().split(';')).size(), 5);

    PropertyClass *defines = propertyClass("c_defines");
    // Ten seconds back, so the changes below are clearly later than this time.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-10);
    system->setElementPropertyValue(app, defines, QStringLiteral("Base"), QStringLiteral("B"));
    EXPECT_TRUE(system->isPropertyUnchangedSince(app, defines, armFlashDebug, before))
        << "Base is inherited by Flash, not by ARM Flash Debug itself";
    // Flash is named in the list of ARM Flash Debug itself, so a change under it counts.
    system->setElementPropertyValue(app, defines, QStringLiteral("Flash"), QStringLiteral("F"));
    EXPECT_FALSE(system->isPropertyUnchangedSince(app, defines, armFlashDebug, before));
    ProjectElement *main = system->findFileByName(app, QStringLiteral("main.c"));
    EXPECT_FALSE(system->isPropertyUnchangedSince(main, defines, armFlashDebug, before)) << "changed on the project";
    // A change on a project counts for the files in it but not for the solution above.
    EXPECT_TRUE(system->isPropertyUnchangedSince(system->solution, defines, armFlashDebug, before));
    EXPECT_TRUE(system->isPropertyUnchangedSince(nullptr, defines, armFlashDebug, before));
    // With a time after the change, the same record no longer counts.
    EXPECT_TRUE(
        system->isPropertyUnchangedSince(app, defines, armFlashDebug, QDateTime::currentDateTime().addSecs(10)));

    // The list is THUMB, Flash, Debug. THUMB stores nothing on the project, so Flash is the first
    // with a value.
    EXPECT_EQ(system->definingConfiguration(app, defines, armFlashDebug), "Flash");
    EXPECT_EQ(system->definingConfiguration(app, defines, QStringLiteral("Flash")), "Flash");
    // Release stores nothing and inherits nothing, and the project has no value under "Common"
    // until the next line sets one.
    EXPECT_EQ(system->definingConfiguration(app, defines, QStringLiteral("Release")), QString());
    system->setElementPropertyValue(app, defines, kCommon, QStringLiteral("C"));
    EXPECT_EQ(system->definingConfiguration(app, defines, QStringLiteral("Release")), kCommon);
    // The project's "Common" value does not count for the file, which stores nothing itself.
    EXPECT_EQ(system->definingConfiguration(main, defines, QStringLiteral("Release")), QString());
    // The inherited lists are the solution's: a project's own list does not say where a file's value lives.
    StandardProjectSystem::setAttribute(StandardProjectSystem::configurationElement(app, QStringLiteral("Plain")),
                                        QStringLiteral("inherited_configurations"), QStringLiteral("Flash"));
    app->rebuildInheritedConfigurations();
    // The file now has values under Flash and "Common". If the project's own list were used for
    // Plain, the answer would be Flash; the solution has no list for Plain, so it is "Common".
    system->setElementPropertyValue(main, defines, QStringLiteral("Flash"), QStringLiteral("F"));
    system->setElementPropertyValue(main, defines, kCommon, QStringLiteral("C"));
    EXPECT_EQ(system->definingConfiguration(main, defines, QStringLiteral("Plain")), kCommon);

    // Replaces the three names by two. Base, reached only through Flash before, is now inherited
    // directly.
    inherited.setPropertyValue(QStringLiteral("Debug;Base"));
    EXPECT_EQ(system->inheritedConfigurations(app, armFlashDebug), QStringList({"Debug", "Base"}));
}

TEST_F(ConfigurationTest, SettingTheConfigurationListsCreatesAndRemoves)
{
    PrivateConfigurationsProjectPropertyValue privateList(system.get(), system->nameClass, kCommon, app);
    // THUMB stays, Extra is created hidden, and Base, Flash and Hosted are removed because the new
    // list leaves them out.
    privateList.setPropertyValue(QStringLiteral("THUMB;Extra"));
    EXPECT_EQ(sorted(privateList.propertyValue().split(';')), QStringList({"Extra", "THUMB"}));
    EXPECT_EQ(StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Extra"))
                  ->attribute(QStringLiteral("hidden")),
              "Yes");
    // Editing the configurations leaves the project element itself in place, so the pointer from
    // the set-up still matches.
    EXPECT_EQ(system->findProject(QStringLiteral("App")), app);
    EXPECT_EQ(system->findProject(QStringLiteral("Nope")), nullptr);
}

