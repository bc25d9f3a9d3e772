/*
 * Moves the current row of a tree widget and finds the outermost rows that are not hidden.
 * Relative moves and the jump to the last row share moveBy(), which steps an iterator from the
 * current row; the iterator flags decide which rows count as steps.
 */
#include "TreeNavigation.h"

#include <QTreeWidget>

#include <limits>

namespace {
// The row `count` rows away (up when negative), or the last one reached on the way.
void moveBy(QTreeWidget *tree, int count, QTreeWidgetItemIterator::IteratorFlags flags)
{
    QTreeWidgetItem *current = tree->currentItem();
    if (!current)
        return;
    QTreeWidgetItemIterator it(current, flags);
    QTreeWidgetItem *reached = current;
    for (int i = 0; i < qAbs(count); ++i) {
        if (count < 0)
            --it;
        else
            ++it;
        // Past either end the iterator yields null, and the last row reached is kept. From the
        // second of three rows, a count of 5 down stops at the third.
        if (!*it)
            break;
        reached = *it;
    }
    tree->setCurrentItem(reached);
}
} // namespace

QTreeWidgetItem *firstVisibleTopLevelItem(QTreeWidget *tree)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (!tree->topLevelItem(i)->isHidden())
            return tree->topLevelItem(i);
    // An empty tree, or one whose top-level rows are all hidden, gives null.
    return nullptr;
}

QTreeWidgetItem *lastVisibleTopLevelItem(QTreeWidget *tree)
{
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i)
        if (!tree->topLevelItem(i)->isHidden())
            return tree->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem *firstVisibleChild(QTreeWidgetItem *item)
{
    // child() applies a pending sort of the children first.
    for (int i = 0; i < item->childCount(); ++i)
        if (!item->child(i)->isHidden())
            return item->child(i);
    return nullptr;
}

QTreeWidgetItem *lastVisibleChild(QTreeWidgetItem *item)
{
    for (int i = item->childCount() - 1; i >= 0; --i)
        if (!item->child(i)->isHidden())
            return item->child(i);
    return nullptr;
}

void treeMoveCurrentUp(QTreeWidget *tree, int count, QTreeWidgetItemIterator::IteratorFlags flags)
{
    moveBy(tree, -count, flags);
}

void treeMoveCurrentDown(QTreeWidget *tree, int count, QTreeWidgetItemIterator::IteratorFlags flags)
{
    moveBy(tree, count, flags);
}

void treeMoveCurrentToFirst(QTreeWidget *tree, QTreeWidgetItemIterator::IteratorFlags flags)
{
    // Nothing happens without a current row, as in the other moves, although the search itself
    // starts at the top of the tree.
    if (!tree->currentItem())
        return;
    QTreeWidgetItemIterator it(tree, flags);
    if (*it)
        tree->setCurrentItem(*it);
}

void treeMoveCurrentToLast(QTreeWidget *tree, QTreeWidgetItemIterator::IteratorFlags flags)
{
    // The huge count is never used up: moveBy() stops at the end of the tree, so the cost is one
    // step per remaining row that matches the flags.
    moveBy(tree, std::numeric_limits<int>::max(), flags);
}
