#pragma once
// Keyboard moves over the shown rows of a tree widget (hidden rows and rows under closed parents
// are skipped), for pop-ups whose keys arrive in a search field; each stops at the first or last row.
class QTreeWidget;

void moveCurrentTreeItemUp(QTreeWidget *tree, int count);
void moveCurrentTreeItemDown(QTreeWidget *tree, int count);
void moveCurrentTreeItemToFirst(QTreeWidget *tree);
void moveCurrentTreeItemToLast(QTreeWidget *tree);
