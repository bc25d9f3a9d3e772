#include "XMLOutlineListViewItem.h"

#include <gtest/gtest.h>

TEST(XMLOutlineListViewItemTest, ItemsLocateALine)
{
    XMLOutlineListViewItem items[] = {{"a", 2}, {"b", 5}, {"c", 5}, {"d", -1}, {"e", 9}};
    XMLOutlineListViewItem *before = nullptr, *at = nullptr;
    for (XMLOutlineListViewItem &item : items)
        item.locate(5, before, at);
    EXPECT_EQ(before, &items[0]);
    EXPECT_EQ(at, &items[1]);
}
