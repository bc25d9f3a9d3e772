#pragma once
// One change of the project explorer's tree, kept so that undo and redo can make or take it back.
#include <QString>

class ProjectElementItem;

struct ExplorerEditRecord
{
    enum Kind { Removal = 0, Insertion = 1, Rename = 2 };

    // The row the change happened under; for a rename, the renamed row.
    ProjectElementItem *parent = nullptr;
    ProjectElementItem *item = nullptr;
    // A rename's other name: the one that replaying the record gives the element.
    QString text;
    int kind = Removal;
};
