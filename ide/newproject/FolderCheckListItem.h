#pragma once
// A folder of the new-project wizard's file page: a checked check box with the folder picture that
// holds the template's files of that folder.
#include <gui/q3/Q3CheckListItem.h>

class FolderCheckListItem : public Q3CheckListItem
{
public:
    FolderCheckListItem(Q3ListView *parent, const QString &text);
};
