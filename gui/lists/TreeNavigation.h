#pragma once
// Keyboard moves over the rows of a tree widget that an item iterator with the given flags yields
// (the symbol finder skips hidden rows), for pop-ups whose keys arrive in a search field; each
// stops at the first or last row and does nothing without a current row. Also the first and last
// rows that are not hidden, at the top level and among a row's children.
#include <QTreeWidgetItemIterator>

class QTreeWidget;
class QTreeWidgetItem;

QTreeWidgetItem *firstVisibleTopLevelItem(QTreeWidget *tree);
QTreeWidgetItem *lastVisibleTopLevelItem(QTreeWidget *tree);
QTreeWidgetItem *firstVisibleChild(QTreeWidgetItem *item);
QTreeWidgetItem *lastVisibleChild(QTreeWidgetItem *item);

void treeMoveCurrentUp(QTreeWidget *tree, int count, QTreeWidgetItemIterator::IteratorFlags flags);
void treeMoveCurrentDown(QTreeWidget *tree, int count, QTreeWidgetItemIterator::IteratorFlags flags);
void treeMoveCurrentToFirst(QTreeWidget *tree, QTreeWidgetItemIterator::IteratorFlags flags);
void treeMoveCurrentToLast(QTreeWidget *tree, QTreeWidgetItemIterator::IteratorFlags flags);
