#include <base/core/ListTexts.h>
#include <base/core/MacroMaps.h>

#include <gtest/gtest.h>

TEST(ListTexts, JoiningEscapesSemicolonsAndBackslashesSoSplittingGivesTheItemsBack)
{
    const QStringList items{"a;b", "c\\d"};
    EXPECT_EQ(escapeListItem("a;b"), "a\\;b");
    EXPECT_EQ(joinStringList(items), "a\\;b;c\\\\d");
    EXPECT_EQ(splitStringList(joinStringList(items), true), items);
    EXPECT_EQ(joinStringList({}), "");
    EXPECT_EQ(joinStringList({"", ""}), ";");
}
