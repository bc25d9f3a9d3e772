// Keyboard moves over a tree's rows and the first and last rows that are not hidden.
#include <gui/lists/TreeNavigation.h>

#include <QTreeWidget>
#include <gtest/gtest.h>

// Builds five top-level rows, a to e, and walks them by key steps before asking for the outermost
// rows that are not hidden.
TEST(TreeNavigation, MovesSkipHiddenRowsAndStopAtEitherEnd)
{
    QTreeWidget tree;
    QList<QTreeWidgetItem *> rows;
    for (const char *name : {"a", "b", "c", "d", "e"})
        rows << new QTreeWidgetItem(&tree, QStringList{name});
    rows[1]->setHidden(true);
    auto *child = new QTreeWidgetItem(rows[2], QStringList{"c1"});
    (new QTreeWidgetItem(rows[2], QStringList{"c2"}))->setHidden(true);
    // With b, c2 and e hidden, the rows left in tree order are a, c, c1 and d.
    rows[4]->setHidden(true);
    const auto flags = QTreeWidgetItemIterator::NotHidden;
    const auto current = [&] { return tree.currentItem() ? tree.currentItem()->text(0) : QString("none"); };

    treeMoveCurrentDown(&tree, 1, flags);
    EXPECT_EQ(current(), "none") << "nothing moves without a current row";
    tree.setCurrentItem(rows[0]);
    treeMoveCurrentDown(&tree, 1, flags);
    EXPECT_EQ(current(), "c") << "over the hidden row";
    // Asking for 20 steps where two remain is no error: the move ends on d, since e behind it is
    // hidden.
    treeMoveCurrentDown(&tree, 20, flags);
    EXPECT_EQ(current(), "d") << "stops at the last row";
    // Two steps up from d pass c1 and land on c. The flag tests the hidden state, not whether the
    // parent is expanded, so c1 counts as a step.
    treeMoveCurrentUp(&tree, 2, flags);
    EXPECT_EQ(current(), "c");
    treeMoveCurrentUp(&tree, 20, flags);
    EXPECT_EQ(current(), "a");
    treeMoveCurrentToLast(&tree, flags);
    EXPECT_EQ(current(), "d");
    treeMoveCurrentToFirst(&tree, flags);
    EXPECT_EQ(current(), "a");

    EXPECT_EQ(firstVisibleTopLevelItem(&tree), rows[0]);
    EXPECT_EQ(lastVisibleTopLevelItem(&tree), rows[3]);
    EXPECT_EQ(firstVisibleChild(rows[2]), child);
    EXPECT_EQ(lastVisibleChild(rows[2]), child);
    EXPECT_EQ(firstVisibleChild(rows[0]), nullptr);
    // b and e are hidden already, so hiding a, c and d leaves no top-level row to find.
    rows[0]->setHidden(true);
    rows[2]->setHidden(true);
    rows[3]->setHidden(true);
    EXPECT_EQ(firstVisibleTopLevelItem(&tree), nullptr);
    EXPECT_EQ(lastVisibleTopLevelItem(&tree), nullptr);
}
