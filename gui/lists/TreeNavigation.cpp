#include "TreeNavigation.h"

#include <QTreeWidget>

namespace {
// The row `count` shown rows away (up when negative), or the last one reached on the way.
QTreeWidgetItem *stepped(QTreeWidget *tree, QTreeWidgetItem *from, int count)
{
    QTreeWidgetItem *at = from;
    for (int i = 0; i < qAbs(count); ++i) {
        QTreeWidgetItem *next = count < 0 ? tree->itemAbove(at) : tree->itemBelow(at);
        if (!next)
            break;
        at = next;
    }
    return at;
}

void moveBy(QTreeWidget *tree, int count)
{
    if (QTreeWidgetItem *current = tree->currentItem())
        tree->setCurrentItem(stepped(tree, current, count));
}

QTreeWidgetItem *firstShown(QTreeWidget *tree)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (!tree->topLevelItem(i)->isHidden())
            return tree->topLevelItem(i);
    return nullptr;
}
} // namespace

void moveCurrentTreeItemUp(QTreeWidget *tree, int count)
{
    moveBy(tree, -count);
}

void moveCurrentTreeItemDown(QTreeWidget *tree, int count)
{
    moveBy(tree, count);
}

void moveCurrentTreeItemToFirst(QTreeWidget *tree)
{
    if (tree->currentItem())
        if (QTreeWidgetItem *first = firstShown(tree))
            tree->setCurrentItem(first);
}

void moveCurrentTreeItemToLast(QTreeWidget *tree)
{
    if (!tree->currentItem())
        return;
    QTreeWidgetItem *last = firstShown(tree);
    while (QTreeWidgetItem *next = last ? tree->itemBelow(last) : nullptr)
        last = next;
    if (last)
        tree->setCurrentItem(last);
}
