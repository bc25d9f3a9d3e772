/*
 * Exercises how the project system finds property classes by name and what happens when two
 * classes share one. Classes reach the registry by direct registration, by being added with a
 * category, or through a selected option set that brings its classes along and takes them away
 * again. The tests use the fixture's system without opening a solution and look into its internal
 * lists to confirm the result. A last test, which needs no system, checks that copying a
 * PropertyClass keeps its attributes.
 */
#include "OptionSet.h"
#include "PropertyClass.h"
#include "PropertyValueGroupClass.h"
#include "SolutionFixture.h"
#include "XMLDocument.h"
#include "XMLElement.h"

namespace {

// Returns a new object that the caller must take over, here through a unique_ptr or
// OptionSet::own.
PropertyClass *stringClass(const char *name, const char *defaultValue = "")
{
    return new PropertyClass(QString::fromLatin1(name), PropertyType::String, QString(), QString(), QString(),
                             QString(), QString::fromLatin1(defaultValue), 0);
}

class PropertyClassRegistryTest : public SolutionFixture
{
protected:
    bool inStepSet(int index, PropertyClass *propertyClass) const
    {
        // The index is used unchecked, so it must be a valid position in stepClassSets.
        return system->stepClassSets[index].count(propertyClass) != 0;
    }
};

TEST_F(PropertyClassRegistryTest, LastRegistrationWinsWithOneWarning)
{
    std::unique_ptr<PropertyClass> first(stringClass("c_preprocessor_definitions"));
    std::unique_ptr<PropertyClass> second(stringClass("c_preprocessor_definitions"));
    system->registerPropertyClass(first.get());
    // Registering the same object twice is no conflict; the warning is for a different object
    // taking the name.
    system->registerPropertyClass(first.get());
    EXPECT_TRUE(helpers.warnings.isEmpty());
    system->registerPropertyClass(second.get());
    // RecordingHelpers joins title and details with a colon, which gives this text.
    EXPECT_EQ(helpers.warnings, QStringList("PropertyClass Multiple Definition: c_preprocessor_definitions"));
    EXPECT_EQ(system->findPropertyClass("c_preprocessor_definitions"), second.get());
    EXPECT_EQ(system->lookupPropertyClass(nullptr, "c_preprocessor_definitions"), second.get());
    // Lookup is case-sensitive: a capital C finds nothing.
    EXPECT_EQ(system->findPropertyClass("C_preprocessor_definitions"), nullptr);

    // Unregistering the first frees the name even though the second holds it.
    system->unregisterPropertyClass(first.get());
    EXPECT_EQ(system->findPropertyClass("c_preprocessor_definitions"), nullptr);
}

TEST_F(PropertyClassRegistryTest, FirstAddedClassOfANameWins)
{
    std::unique_ptr<PropertyClass> first(stringClass("target_speed"));
    std::unique_ptr<PropertyClass> second(stringClass("target_speed"));
    system->addPropertyClass(first.get(), true, 3);
    system->addPropertyClass(second.get(), false, 1);
    // Adding works the other way round from registering: the later class is dropped without a
    // warning. The size is asserted because the next lines index the list.
    ASSERT_EQ(system->addedClasses.size(), 1u);
    EXPECT_EQ(system->addedClasses[0].propertyClass, first.get());
    // True and 3 are the arguments of the first call; the false and 1 of the second leave no
    // trace.
    EXPECT_TRUE(system->addedClasses[0].listed);
    EXPECT_EQ(system->addedClasses[0].category, 3);
    EXPECT_EQ(system->findPropertyClass("target_speed"), first.get());
    EXPECT_TRUE(helpers.warnings.isEmpty());
}

TEST_F(PropertyClassRegistryTest, SelectingOptionSetsSwapsClassesAndDefaults)
{
    XMLDocument groups;
    // Choosing the entry Small gives c_optimization the value Size, which the last check of this
    // test looks for.
    ASSERT_TRUE(groups.parse("<group name='Library' default='Small'>"
                             "<groupEntry name='Small'><property name='c_optimization' value='Size'/></groupEntry>"
                             "</group>"));
    OptionSet gcc("gcc.xml"), clang("clang.xml");
    // Fetched before any set is selected, because a class in gcc is about to take the same name
    // and hide it from lookup.
    PropertyClass *schemaClass = propertyClass("c_optimization");
    PropertyClass *both = gcc.own(stringClass("gcc_warnings"));
    gcc.compilerClasses.push_back(both);
    gcc.cCompilerClasses.push_back(both);
    gcc.assemblerClasses.push_back(gcc.own(stringClass("gcc_asm")));
    gcc.linkerClasses.push_back(gcc.own(stringClass("gcc_link")));
    // A set class may take a schema class's name.
    gcc.cppCompilerClasses.push_back(gcc.own(stringClass("c_optimization")));
    PropertyValueGroupClass *group = gcc.own(new PropertyValueGroupClass(groups.root, false));
    gcc.groupClasses.push_back(group);
    clang.compilerClasses.push_back(clang.own(stringClass("clang_warnings")));
    // Selecting clang makes Small the default of the Library group, although the group itself
    // belongs to gcc.
    clang.defaultOverrides.push_back({"Small", QString(), group});

    system->selectOptionSet(&gcc);
    EXPECT_EQ(system->findPropertyClass("gcc_warnings"), both);
    EXPECT_EQ(system->findPropertyClass("Library"), group);
    EXPECT_TRUE(inStepSet(2, both) && inStepSet(3, both));
    // A size of 1 also shows that the class from cppCompilerClasses did not go into set 2.
    EXPECT_EQ(system->stepClassSets[2].size(), 1u);
    EXPECT_TRUE(inStepSet(4, system->findPropertyClass("gcc_asm")));
    EXPECT_TRUE(inStepSet(7, system->findPropertyClass("gcc_link")));

    system->selectOptionSet(&clang);
    // c_optimization is gone as well: dropping the gcc class frees the name and does not bring
    // back the schema class it had replaced. That is why the schema class is registered again
    // further down.
    for (const char *name : {"gcc_warnings", "gcc_asm", "gcc_link", "c_optimization"})
        EXPECT_EQ(system->findPropertyClass(name), nullptr) << name;
    EXPECT_EQ(system->currentOptionSet, &clang);
    // The override applied the group entry's defaults to the registered classes.
    EXPECT_EQ(group->defaultValue(), "Small");
    // Step sets are not emptied by a change of option set, so the gcc class is still a member.
    EXPECT_TRUE(inStepSet(2, both));

    // Selecting the current set again deactivates it first; selecting none restores the saved default.
    system->registerPropertyClass(schemaClass);
    system->selectOptionSet(&clang);
    EXPECT_NE(system->findPropertyClass("clang_warnings"), nullptr);
    system->selectOptionSet(nullptr);
    EXPECT_EQ(system->findPropertyClass("clang_warnings"), nullptr);
    EXPECT_EQ(group->defaultValue(), "");
    // Defaults a group entry gave to the classes it names stay.
    EXPECT_EQ(schemaClass->defaultValue(), "Size");
}

TEST(PropertyClassCopy, KeepsEveryAttribute)
{
    // The part of an enumeration entry after ~~ is its category, so Fast~~A and Slow~~B give the
    // categories A and B checked below.
    PropertyClass source("debug_speed", PropertyType::Enumeration, QStringList({"Fast~~A", "Slow~~B"}), "Debugging",
                         "Loader", "Speed", "The speed.", "Fast", 7, 1);
    source.setReadOnly(true);
    source.setConfigurable(false);
    source.setSpecialValueText("none");
    // Saved beforehand to show that changing the page of the copy leaves the source alone.
    const QString page = source.page();
    PropertyClass copy(source);
    copy.setPage("Target");
    EXPECT_EQ(source.page(), page);
    EXPECT_EQ(copy.name(), "debug_speed");
    EXPECT_EQ(copy.enumeration(), source.enumeration());
    EXPECT_EQ(copy.enumerationCategories(), QStringList({"A", "B"}));
    EXPECT_EQ(copy.longDescription(), "The speed.");
    EXPECT_TRUE(copy.isReadOnly());
    EXPECT_FALSE(copy.isConfigurable());
    // No setter is called for this flag, so it has to come across from the constructed source, as
    // does the order 7.
    EXPECT_TRUE(copy.refreshOnChange());
    EXPECT_EQ(copy.specialValueText(), "none");
    EXPECT_EQ(copy.order(), 7);
    EXPECT_EQ(copy.group(), source.group());
}

} // namespace
