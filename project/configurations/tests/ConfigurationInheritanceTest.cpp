/*
 * Tests renaming, inherited lists, public and private lists and the project maps on a solution
 * with a second solution, Inner, inside it. The outer solution and Inner each have a project
 * called App, which shows whether a lookup stays in the right solution. Most tests change
 * something through the project system and then check both the stored attribute and the answer
 * derived from it, since the two are kept apart.
 */
#include "ConfigurationFixture.h"
#include "ConfigurationPropertyValues.h"
#include "ProjectElement.h"
#include "ProjectLoadProgressInterface.h"

namespace {
const QString kInherited = QStringLiteral("inherited_configurations");

// Keeps the build-log groups a load opens.
class RecordingProgress : public ProjectLoadProgressInterface
{
public:
    // Only the text is kept; the tests compare the groups in the order they were opened.
    void beginGroup(const QString &text, int) override { groups.append(text); }
    void endGroup() override {}
    void message(const QString &) override {}
    void warning(const QString &) override {}
    int depth() override { return 0; }
    // Each call replaces the one before, so after a load this holds the final pair, such as "3/3".
    void setProgress(int value, int total) override { last = QString::number(value) + '/' + QString::number(total); }
    void processEvents() override {}
    QStringList messages() override { return {}; }

    QStringList groups;
    QString last;
};
}

class ConfigurationInheritanceTest : public ConfigurationFixture
{
protected:
    ProjectElement *root() const { return system->solution; }
    ProjectElement *inner() const { return system->findChildByName(root(), QStringLiteral("Inner")); }
    // Null when the element has no entry of that name, which the tests use to check that entries
    // were removed.
    ProjectElement *entry(ProjectElement *element, const char *name) const
    {
        return StandardProjectSystem::configurationElement(element, QString::fromLatin1(name));
    }
    ProjectElement *app() const { return project(QStringLiteral("App")); }
};

TEST_F(ConfigurationInheritanceTest, RenamingIsRefusedWhereTheNewNameExists)
{
    set(app(), "c_preprocessor_definitions", "Debug", "D");
    EXPECT_FALSE(system->renameConfiguration(root(), "Debug", "Release"));
    // "Common" is refused by name, "Release" above because the solution already has it.
    EXPECT_FALSE(system->renameConfiguration(root(), "Debug", "Common"));
    EXPECT_NE(entry(root(), "Debug"), nullptr);
    EXPECT_NE(entry(app(), "Debug"), nullptr) << "the walk stops at the refusing element";
    // Equal names succeed before the check for an existing name, which would otherwise refuse this
    // call.
    EXPECT_TRUE(system->renameConfiguration(root(), "Debug", "Debug"));
}

TEST_F(ConfigurationInheritanceTest, RenamingRewritesEveryInheritedListOfTheTree)
{
    set(app(), "c_preprocessor_definitions", "Debug", "D");
    // The doubled semicolon shows that a rename also tidies the list it rewrites.
    entry(root(), "ARM Debug")->setAttribute(kInherited, QStringLiteral("ARM;;Debug"));
    // The attribute was written directly, so the derived map has to be brought up to date before
    // the rename.
    root()->rebuildInheritedConfigurations();
    ASSERT_TRUE(system->renameConfiguration(root(), "Debug", "Dbg"));
    EXPECT_EQ(entry(root(), "ARM Debug")->attribute(kInherited), "ARM;Dbg");
    EXPECT_EQ(entry(root(), "Debug"), nullptr);
    ASSERT_NE(entry(app(), "Dbg"), nullptr);
    EXPECT_EQ(system->inheritedConfigurations(app(), "ARM Debug"), (QStringList{"ARM", "Dbg"}));
    // The define was stored on the project under Debug. It reaches ARM Debug only if the project's
    // entry and the solution's inherited list both moved to Dbg.
    EXPECT_EQ(system->getDefineOptions(app(), "ARM Debug", 0, true, false), QStringList{"-DD"});
}

TEST_F(ConfigurationInheritanceTest, SettingTheInheritedListNotifiesOnlyOnChange)
{
    // The same list as before, so no notification follows.
    system->setInheritedConfigurations(app(), "ARM Debug", {"ARM", "Debug"});
    EXPECT_EQ(helpers.configurationChanges, 0);
    // A repeated name is neither merged nor refused, and it counts as a change from the earlier
    // list.
    system->setInheritedConfigurations(app(), "Release", {"ARM", "ARM"});
    EXPECT_EQ(helpers.configurationChanges, 1);
    EXPECT_EQ(entry(root(), "Release")->attribute(kInherited), "ARM;ARM");
    EXPECT_EQ(system->inheritedConfigurations(app(), "Release"), (QStringList{"ARM", "ARM"}));
    // A configuration the solution does not have yet gets an entry.
    system->setInheritedConfigurations(app(), "Size", {"Release"});
    ASSERT_NE(entry(root(), "Size"), nullptr);
    EXPECT_FALSE(StandardProjectSystem::hasAttribute(entry(root(), "Size"), "hidden"));
}

TEST_F(ConfigurationInheritanceTest, PublicAndPrivateLists)
{
    using Flags = StandardProjectSystem::ConfigurationFlags;
    EXPECT_EQ(system->configurationNames(root(), Flags::IncludeVisible),
              (QStringList{"ARM Debug", "Debug", "Release"}));
    EXPECT_EQ(system->configurationNames(root(), Flags::IncludeHidden), QStringList{"ARM"});
    // Writing a list back without "Common" keeps the shared values; a public name made private
    // stays one entry.
    set(system->solution, "c_preprocessor_definitions", "Common", "S");
    // ARM was the one hidden name. Chip is new, Release moves over from the visible names, and ARM
    // is missing from the list and goes.
    system->setConfigurations(root(), {"Chip", "Release"}, Flags::IncludeHidden);
    EXPECT_EQ(entry(root(), "Chip")->attribute("hidden"), "Yes");
    EXPECT_EQ(entry(root(), "Release")->attribute("hidden"), "Yes");
    EXPECT_EQ(entry(root(), "ARM"), nullptr);
    EXPECT_NE(entry(root(), "Common"), nullptr);
    // Brings ARM back as a hidden configuration and removes Chip; Release is still hidden at this
    // point.
    system->setConfigurations(root(), {"ARM", "Release"}, Flags::IncludeHidden);
    system->setConfigurations(root(), {"ARM Debug", "Debug", "Release"}, Flags::IncludeVisible);
    // The entry made visible again keeps its attribute with the value "No" instead of losing it.
    EXPECT_EQ(entry(root(), "Release")->attribute("hidden"), "No");

    set(app(), "c_preprocessor_definitions", "Release", "R");
    set(sourceFile(), "c_preprocessor_definitions", "Release", "F");
    set(app(), "c_preprocessor_definitions", "Common", "C");
    // Release is left out, so its entries on the solution, the project and the source file
    // disappear together, while the project's values under "Common" stay.
    system->setConfigurations(root(), {"Debug", "ARM Debug"}, Flags::IncludeVisible);
    EXPECT_EQ(entry(root(), "Release"), nullptr);
    EXPECT_EQ(entry(app(), "Release"), nullptr);
    EXPECT_EQ(entry(sourceFile(), "Release"), nullptr);
    EXPECT_NE(entry(app(), "Common"), nullptr);
    // One notification for each of the four setConfigurations calls.
    EXPECT_EQ(helpers.configurationChanges, 4);
}

TEST_F(ConfigurationInheritanceTest, ProjectsAreKnownInEveryEnclosingSolution)
{
    ProjectElement *innerApp = system->findProject(inner(), QStringLiteral("App"));
    ASSERT_NE(innerApp, nullptr);
    EXPECT_NE(innerApp, app());
    EXPECT_EQ(StandardProjectSystem::projectOf(sourceFile()), app());
    // Seen from the outer solution, the inner App carries the solution's name in brackets, so it
    // does not collide with the outer App.
    EXPECT_EQ(root()->projects.value("App(Inner)"), innerApp);
    EXPECT_EQ(root()->projects.value("Lib(Inner)"), system->findProject(inner(), QStringLiteral("Lib")));
    // The three keys are App, App(Inner) and Lib(Inner).
    EXPECT_EQ(root()->projects.size(), 3);
    EXPECT_EQ(system->getPropertyList(innerApp, "ARM Debug"), QStringList()) << "only its own solution is asked";
    EXPECT_EQ(system->getPropertyList(app(), "ARM Debug"), (QStringList{"ARM", "Debug"}));
    // The inline solution has no file: its projects are placed beside the file that holds it.
    EXPECT_EQ(system->projectDirectory(innerApp), path("inner"));
}

TEST_F(ConfigurationInheritanceTest, MappingShowsProgressPerProject)
{
    RecordingProgress progress;
    system->rebuildProjectList(&progress);
    // The text uses the bare project name, so the two projects called App give the same line
    // twice.
    EXPECT_EQ(progress.groups, (QStringList{"Mapping project App", "Mapping project App", "Mapping project Lib"}));
    // The count starts over with each rebuild, and the total is known before the last project is
    // reached.
    EXPECT_EQ(progress.last, "3/3");
}

TEST_F(ConfigurationInheritanceTest, RemovingAndRenamingProjectsRemaps)
{
    ProjectElement *lib = system->findProject(inner(), QStringLiteral("Lib"));
    system->renameElement(lib, QStringLiteral("Core"));
    // Renaming a project remaps the tree, so the outer solution's key changes along with the inner
    // one.
    EXPECT_EQ(root()->projects.value("Core(Inner)"), lib);
    EXPECT_FALSE(root()->projects.contains("Lib(Inner)"));
    EXPECT_EQ(inner()->projects.keys(), (QStringList{"App", "Core"})) << "the inner solution forgets the old name";
    system->removeElement(lib, true);
    EXPECT_FALSE(root()->projects.contains("Core(Inner)"));
    EXPECT_EQ(inner()->projects.keys(), QStringList("App"));
    set(app(), "c_preprocessor_definitions", "Debug", "D");
    // Makes sure there is a change on record, so that the emptiness checked after the refresh
    // means something.
    ASSERT_FALSE(system->propertyChangeRecords.empty());
    system->refresh();
    EXPECT_TRUE(system->propertyChangeRecords.empty());
    EXPECT_FALSE(app()->modified);
}

TEST_F(ConfigurationInheritanceTest, PropertiesWindowValuesEditTheSolution)
{
    PropertyClass *inheritedClass = system->inheritedConfigurationsClass;
    // The value is made for a project but works on the list of the solution around it.
    InheritedConfigurationsProjectPropertyValue inherited(system.get(), inheritedClass, "ARM Debug", app());
    EXPECT_EQ(inherited.propertyValue(), "ARM;Debug");
    // A project of the inner solution shows the inner solution's list, which has none.
    ProjectElement *innerApp = system->findProject(inner(), QStringLiteral("App"));
    EXPECT_EQ(InheritedConfigurationsProjectPropertyValue(system.get(), inheritedClass, "ARM Debug", innerApp)
                  .propertyValue(),
              "");
    EXPECT_TRUE(system->inheritedConfigurations(innerApp, "ARM Debug").isEmpty());
    // Reverses the order as well as skipping the empty part; the new list must keep Debug in
    // front.
    inherited.setPropertyValue("Debug;;ARM");
    EXPECT_EQ(system->inheritedConfigurations(app(), "ARM Debug"), (QStringList{"Debug", "ARM"}));

    // The property class and the configuration play no part in these two lists, so any will do
    // here; the element decides which solution is meant.
    PublicConfigurationsProjectPropertyValue publicNames(system.get(), inheritedClass, "Common", app());
    PrivateConfigurationsProjectPropertyValue privateNames(system.get(), inheritedClass, "Common", app());
    EXPECT_EQ(publicNames.propertyValue(), "ARM Debug;Debug;Release");
    EXPECT_EQ(privateNames.propertyValue(), "ARM");
    privateNames.setPropertyValue("ARM;Chip");
    // The clone belongs to the caller. Writing through it must show in publicNames, because both
    // read the solution afresh.
    std::unique_ptr<PropertyValue> copy(publicNames.clone());
    copy->setPropertyValue("Debug;ARM Debug;Size");
    EXPECT_EQ(privateNames.propertyValue(), "ARM;Chip");
    // The names come back sorted rather than in the order written. Release is gone because the new
    // list left it out.
    EXPECT_EQ(publicNames.propertyValue(), "ARM Debug;Debug;Size");
}
