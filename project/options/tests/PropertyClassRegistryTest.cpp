/*
 * Checks the rules by which a project system keeps property classes, using small classes made on
 * the spot. Registering a used name replaces the holder with a warning, while adding a used name
 * keeps the first class silently. The remaining tests cover the numbered sets and the independence
 * of a copied class.
 */
#include "PropertyClass.h"
#include "PropertyValue.h"
#include "PropertyValueList.h"
#include "SolutionFixture.h"

namespace {

// The caller owns the result and either wraps it in a unique_ptr or passes it to addOwnedClass().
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
        return system->propertySet[index].count(propertyClass) != 0;
    }
};

TEST_F(PropertyClassRegistryTest, LastRegistrationWinsWithOneWarning)
{
    std::unique_ptr<PropertyClass> first(stringClass("test_preprocessor_definitions"));
    std::unique_ptr<PropertyClass> second(stringClass("test_preprocessor_definitions"));
    system->registerPropertyClass(first.get());
    // The same object again is no conflict, so no warning may appear. Only a different object with
    // this name causes one.
    system->registerPropertyClass(first.get());
    EXPECT_TRUE(helpers.warnings.isEmpty());
    system->registerPropertyClass(second.get());
    EXPECT_EQ(helpers.warnings, QStringList("PropertyClass Multiple Definition: test_preprocessor_definitions"));
    EXPECT_EQ(system->findPropertyClass("test_preprocessor_definitions"), second.get());
    EXPECT_EQ(system->lookupPropertyClass(nullptr, "test_preprocessor_definitions"), second.get());
    // Names are case-sensitive: one capital letter is enough to find nothing.
    EXPECT_EQ(system->findPropertyClass("Test_preprocessor_definitions"), nullptr);

    // Unregistering the first leaves the second, which took the name since; unregistering the second frees it.
    system->unregisterPropertyClass(first.get());
    EXPECT_EQ(system->findPropertyClass("test_preprocessor_definitions"), second.get());
    system->unregisterPropertyClass(second.get());
    EXPECT_EQ(system->findPropertyClass("test_preprocessor_definitions"), nullptr);
}

// The opposite of registration: the second class is dropped completely, so its flag false and
// category 1 must not overwrite the first one's true and 3.
TEST_F(PropertyClassRegistryTest, FirstAddedClassOfANameWins)
{
    std::unique_ptr<PropertyClass> first(stringClass("target_speed"));
    std::unique_ptr<PropertyClass> second(stringClass("target_speed"));
    system->addPropertyClass(first.get(), true, 3);
    system->addPropertyClass(second.get(), false, 1);
    ASSERT_EQ(system->addedClasses.size(), 1u);
    EXPECT_EQ(system->addedClasses[0].propertyClass, first.get());
    EXPECT_TRUE(system->addedClasses[0].listed);
    EXPECT_EQ(system->addedClasses[0].category, 3);
    EXPECT_EQ(system->findPropertyClass("target_speed"), first.get());
    EXPECT_TRUE(helpers.warnings.isEmpty());

    // Added but not listed, so it must be missing from the values created below, which hold
    // target_speed alone.
    std::unique_ptr<PropertyClass> hidden(stringClass("target_hidden"));
    system->addPropertyClass(hidden.get(), false, 0);
    // Asked through the interface, as a program holding any project system asks.
    ProjectSystem *asked = system.get();
    // The call returns a new list that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<PropertyValueList> values(asked->createRegisteredPropertyValues(nullptr, "Debug"));
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 1) << "only the listed classes";
    EXPECT_EQ(values->at(0)->propertyClass(), first.get());
    EXPECT_EQ(values->kind(), 1);
    EXPECT_TRUE(values->at(0)->autoDelete());
}

TEST_F(PropertyClassRegistryTest, StepClassSetsHoldAClassOnce)
{
    PropertyClass *warnings = system->addOwnedClass(stringClass("gcc_warnings"));
    system->addToPropertySet(warnings, 2);
    system->addToPropertySet(warnings, 2);
    // One class may be in several sets, but only once in each.
    system->addToPropertySet(warnings, 3);
    EXPECT_EQ(system->propertySet[2].count(warnings), 1u);
    EXPECT_TRUE(inStepSet(3, warnings));
    EXPECT_FALSE(inStepSet(7, warnings));
}

TEST(PropertyClassCopy, KeepsEveryAttribute)
{
    // A choice is written as text, two tildes and category: "Fast~~A" gives the entry "Fast" in
    // category "A".
    PropertyClass source("debug_speed", PropertyType::Enumeration, QStringList({"Fast~~A", "Slow~~B"}), "Debugging",
                         "Loader", "Speed", "The speed.", "Fast", 7, 1);
    // These attributes are moved away from what the constructor gave, so a copy that skipped one
    // would show it.
    source.setReadOnly(true);
    source.setConfigurable(false);
    source.setSpecialValueText("none");
    const QString page = source.page();
    PropertyClass copy(source);
    // Changing the copy must leave the page of the source as it was.
    copy.setPage("Target");
    EXPECT_EQ(source.page(), page);
    EXPECT_EQ(copy.name(), "debug_speed");
    EXPECT_EQ(copy.enumeration(), source.enumeration());
    EXPECT_EQ(copy.enumerationCategories(), QStringList({"A", "B"}));
    EXPECT_EQ(copy.longDescription(), "The speed.");
    EXPECT_TRUE(copy.isReadOnly());
    EXPECT_FALSE(copy.isConfigurable());
    EXPECT_TRUE(copy.refreshOnChange());
    EXPECT_EQ(copy.specialValueText(), "none");
    EXPECT_EQ(copy.order(), 7);
    EXPECT_EQ(copy.group(), source.group());
}

} // namespace
