#pragma once
// A register group's row at the top of the registers tree: the group name in column 0, in the
// font every register-tree row shares.
#include <gui/lists/BitFieldListViewItemBase.h>

class RegisterGroupListItem : public CorvelTreeWidgetItem
{
public:
    RegisterGroupListItem(QTreeWidget *tree, const QString &name) : CorvelTreeWidgetItem(tree, QStringList{name})
    {
        setFont(0, BitFieldListViewItemBase::rowFont());
    }
    RegisterGroupListItem(const QString &name) : CorvelTreeWidgetItem(QStringList{name})
    {
        setFont(0, BitFieldListViewItemBase::rowFont());
    }
};
