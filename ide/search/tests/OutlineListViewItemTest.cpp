// Outline items at the caret: items on one line are the last before the caret's line or the first
// at it; symbol items contain the caret from their start up to, not including, their end.
#include <search/OutlineListViewItem.h>

#include <gtest/gtest.h>

#include <vector>

TEST(OutlineListViewItemTest, LineItemsAreTheLastBeforeOrTheFirstAtTheCaretLine)
{
    std::vector<XMLOutlineListViewItem> items(5);
    const int lines[] = {2, 5, 5, -1, 9};
    for (int index = 0; index < 5; ++index)
        items[index].nodeLine = lines[index];
    OutlineListViewItem *before = nullptr, *at = nullptr;
    for (XMLOutlineListViewItem &item : items)
        item.locate({5, 0}, before, at);
    EXPECT_EQ(before, &items[0]);
    EXPECT_EQ(at, &items[1]);
}

TEST(OutlineListViewItemTest, SymbolRangesHoldTheirStartButNotTheirEnd)
{
    LanguageServerOutlineListViewItem outer, inner;
    outer.range = {0, 2, 1, 8};
    inner.range = {4, 3, 9, 3};
    const struct {
        int line, column;
        OutlineListViewItem *expected;
    } cases[] = {
        {2, 0, &outer}, {3, 4, &inner}, {3, 9, &outer}, {8, 0, &outer}, {8, 1, nullptr}, {1, 5, nullptr},
    };
    for (const auto &c : cases) {
        OutlineListViewItem *before = nullptr, *at = nullptr;
        for (LanguageServerOutlineListViewItem *item : {&outer, &inner})
            item->locate({c.line, c.column}, before, at);
        EXPECT_EQ(at, c.expected) << c.line << ":" << c.column;
        EXPECT_EQ(before, nullptr);
    }
}
