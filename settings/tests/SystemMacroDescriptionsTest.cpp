#include <base/core/SystemMacros.h>
#include <settings/MacroPropertyClass.h>

#include <gtest/gtest.h>

namespace {

const MacroPropertyClass *descriptionOf(const SystemMacros &table, const QString &macroName, int *count)
{
    const MacroPropertyClass *found = nullptr;
    *count = 0;
    for (const MacroPropertyClass *description : table.descriptions)
        if (description->macroName() == macroName) {
            found = description;
            ++*count;
        }
    return found;
}

// No program installs the maker itself: the property layer does, wherever it is linked.
TEST(SystemMacroDescriptionsTest, DescribedMacrosBecomeSystemMacroPropertyClasses)
{
    SystemMacros table;
    table.addCorvelMacros("/opt/suite");
    int count = 0;
    const MacroPropertyClass *date = descriptionOf(table, "Date", &count);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(date->name(), "$(Date)");
    EXPECT_EQ(date->group(), "System Macro Values");
    EXPECT_FALSE(date->longDescription().isEmpty());
    EXPECT_EQ(descriptionOf(table, "ProductName", &count), nullptr);

    // A name defined again keeps every description it was given; an empty one adds none.
    const size_t before = table.descriptions.size();
    table.setMacro("A", "1", "");
    table.setMacro("A", "2", "first");
    table.setMacro("A", "3", "second");
    EXPECT_EQ(table.descriptions.size(), before + 2);
    descriptionOf(table, "A", &count);
    EXPECT_EQ(count, 2);
}

} // namespace
