/*
 * Checks that choosing an entry of a property group writes the entry's properties and file names
 * into a project, and what clearing the choice removes. Each test gets a fresh group parsed from
 * one XML text and a project of the fixture's solution. It selects an entry through the project
 * system or through a group value bound to the project and a configuration, then reads the project
 * back as property values, plain attributes or child elements.
 */
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "PropertyValueGroupClass.h"
#include "PropertyValueGroupValue.h"
#include "SolutionFixture.h"
#include "XMLDocument.h"

#include <QFile>

namespace {

// Fast gives c_optimization twice, once without a configuration and once for Release, and names a
// folder the project lacks. Bare has no content. The escaped ampersand parses to B&2, so it must
// be escaped again wherever the value becomes markup.
const char *const kGroup =
    "<group name='Target' default='Generic' long='The target processor.'>"
    "<groupEntry name='Generic'><property name='c_optimization' value='Level 2'/>"
    "<property name='loader_speed' configuration='Debug' value='1'/></groupEntry>"
    "<groupEntry name='Fast'><property name='c_optimization' value='Speed'/>"
    "<property name='board_revision' value='B&amp;2'/>"
    "<file folder='Source Files' name='startup' file_name='fast_startup.s'/>"
    "<file folder='Source Files' name='src/main.c' file_name='fast_main.c'/>"
    "<file folder='Missing' name='x' file_name='x.c'/>"
    "<cdefine name='CLOCK' value='32768' configuration='Debug'/>"
    "<property name='c_optimization' configuration='Release' value='Size'/></groupEntry>"
    "<groupEntry name='Bare'/>"
    "</group>";

class PropertyGroupValueTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null group.
        ASSERT_TRUE(groups.parse(kGroup)) << groups.errorText;
        group = new PropertyValueGroupClass(groups.root, false);
        system->addOwnedClass(group);
        // Properties are read back through their class, so loader_speed needs one here. The
        // board_revision property gets none and is read as an attribute instead.
        system->addOwnedClass(new PropertyClass("loader_speed", PropertyType::String, QString(), QString(), QString(),
                                                QString(), QString(), 0));
        openSolution();
        app = project("App");
    }
    // A null result, not merely an empty one, is what the tests take as "nothing set".
    QString own(const char *name, const QString &configuration) const
    {
        return system->getElementPropertyValue(app, propertyClass(name), configuration);
    }

    XMLDocument groups;
    PropertyValueGroupClass *group = nullptr;
    ProjectElement *app = nullptr;
};

TEST_F(PropertyGroupValueTest, SelectingAnEntrySetsItsPropertiesAndFiles)
{
    system->setPropertyValue(app, "Debug", group, "Fast");
    EXPECT_EQ(system->getPropertyGroupValue(app, "Debug", group), "Fast");
    EXPECT_EQ(own("c_optimization", "Debug"), "Speed");
    // Selecting for Debug reaches Release too, because the entry's second c_optimization names
    // that configuration itself.
    EXPECT_EQ(own("c_optimization", "Release"), "Size");
    // A property no class defines is kept as a plain attribute of the configuration.
    EXPECT_EQ(StandardProjectSystem::getAttribute(StandardProjectSystem::configurationElement(app, "Debug"),
                                                  "board_revision"),
              "B&2");
    ASSERT_TRUE(system->saveSolutionFileAs(system->solution, path("saved.duz"), false));
    QFile saved(path("saved.duz"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("board_revision=\"B&amp;2\""));
    ProjectElement *folder = system->findFolder(app, "Source Files");
    ProjectElement *startup = system->findChildByName(folder, "startup");
    ASSERT_NE(startup, nullptr);
    EXPECT_EQ(StandardProjectSystem::getAttribute(startup, "file_name"), "fast_startup.s");
    EXPECT_EQ(StandardProjectSystem::getAttribute(system->findChildByName(folder, "src/main.c"), "file_name"),
              "fast_main.c");
    EXPECT_EQ(system->findFolder(app, "Missing"), nullptr);

    PropertyValueGroupValue value(system.get(), group, app, "Debug");
    // The configuration is matched exactly: Release finds Size, Common finds nothing instead of
    // falling back to Speed, and the empty name finds the element that has no configuration.
    EXPECT_EQ(value.entryPropertyValue("c_optimization", "Release"), "Size");
    EXPECT_TRUE(value.entryPropertyValue("c_optimization", "Common").isNull());
    EXPECT_EQ(value.entryPropertyValue("c_optimization", ""), "Speed");
}

TEST_F(PropertyGroupValueTest, AnEntrysFileIsLookedForAmongTheFoldersOwnChildrenOnly)
{
    ProjectElement *folder = system->findFolder(app, "Source Files");
    // This file sits one folder deeper but bears the name the entry looks for. A search that went
    // into subfolders would overwrite its old_startup.s instead of adding a new file.
    ProjectElement *nested = system->addFile(system->addFolder(folder, "Old", QString()), "old_startup.s");
    StandardProjectSystem::setName(nested, "startup");
    system->setPropertyValue(app, "Debug", group, "Fast");
    EXPECT_EQ(StandardProjectSystem::getAttribute(nested, "file_name"), "old_startup.s");
    ProjectElement *added = system->findFileByName(folder, "fast_startup.s");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(StandardProjectSystem::parentElement(added), folder);
}

TEST_F(PropertyGroupValueTest, UnknownEntrySelectsTheDefault)
{
    system->setPropertyValue(app, "Debug", group, "NoSuchCpu");
    // The stored choice is the default entry's name, not the unknown one that was asked for.
    EXPECT_EQ(own("Target", "Debug"), "Generic");
    EXPECT_EQ(own("c_optimization", "Debug"), "Level 2");
    EXPECT_EQ(own("loader_speed", "Debug"), "1");
}

TEST_F(PropertyGroupValueTest, ClearingRemovesWhatTheDefaultEntryNames)
{
    // Generic goes first because it is the entry that names loader_speed; without this step the
    // null check on it below would prove nothing.
    system->setPropertyValue(app, "Debug", group, "Generic");
    system->setPropertyValue(app, "Debug", group, "Fast");
    PropertyValueGroupValue(system.get(), group, app, "Debug").useInheritedValue();
    EXPECT_TRUE(own("Target", "Debug").isNull());
    EXPECT_TRUE(own("c_optimization", "Debug").isNull());
    EXPECT_TRUE(own("loader_speed", "Debug").isNull());
    // The Fast entry's own extra value stays.
    EXPECT_EQ(own("c_optimization", "Release"), "Size");
}

TEST_F(PropertyGroupValueTest, DescriptionListsTheSelectedEntry)
{
    PropertyValueGroupValue value(system.get(), group, app, "Debug");
    value.setPropertyValue("Fast");
    // Elements stand in document order, with a configuration in brackets only where one is given.
    // File x is listed although its folder is missing, since the text describes the entry and not
    // the project.
    EXPECT_EQ(value.description(),
              "The target processor.<ul><li><b>property</b> c_optimization=Speed</li>"
              "<li><b>property</b> board_revision=B&amp;2</li><li><b>file</b> startup</li>"
              "<li><b>file</b> src/main.c</li><li><b>file</b> x</li><li><b>cdefine</b> CLOCK=32768(Debug)</li>"
              "<li><b>property</b> c_optimization=Size(Release)</li></ul>");
    value.setPropertyValue("Bare");
    // An entry without elements adds no empty list.
    EXPECT_EQ(value.description(), "The target processor.");
    std::unique_ptr<PropertyValue> copy(value.clone());
    EXPECT_EQ(copy->value(), "Bare");
    EXPECT_EQ(copy->propertyClass(), group);
}

} // namespace
