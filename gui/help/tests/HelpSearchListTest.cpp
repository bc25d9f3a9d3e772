// The help search's result list: hits merged per page, rows best first, the table emptied.
#include <help/HelpSearchList.h>

#include <gui/q3/Q3ListViewItem.h>

#include <gtest/gtest.h>

namespace {
QStringList rowTexts(const HelpSearchList &list)
{
    QStringList rows;
    for (Q3ListViewItem *row = list.firstChild(); row; row = row->nextSibling())
        rows << row->text(0) + "|" + row->text(1) + "|" + row->text(2);
    return rows;
}
} // namespace

TEST(HelpSearchList, HitsMergePerPageAndRowsComeBestFirst)
{
    HelpSearchList list(nullptr, "help-search-list");
    EXPECT_EQ(list.columns(), 1);
    // Two words: the second word's hits on a.htm add to the first's, under the first title.
    list.addHit("Alpha", "file:///h/a.htm", 3);
    list.addHit("Beta", "file:///h/b.htm", 20);
    list.addHit("Charlie", "file:///h/c.htm", 1);
    list.addHit("Alpha again", "file:///h/a.htm", 26);
    EXPECT_EQ(list.childCount(), 0) << "no rows until the results are shown";
    list.showResults();
    EXPECT_EQ(rowTexts(list), QStringList({"Alpha|file:///h/a.htm|1d", "Beta|file:///h/b.htm|14",
                                           "Charlie|file:///h/c.htm|1"}));

    // The table was emptied: showing again adds nothing, and a new search starts from nothing.
    list.showResults();
    EXPECT_EQ(list.childCount(), 3);
    list.clear();
    list.addHit("Beta", "file:///h/b.htm", 2);
    list.showResults();
    EXPECT_EQ(rowTexts(list), QStringList({"Beta|file:///h/b.htm|2"}));
}
