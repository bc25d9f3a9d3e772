#pragma once
// A register group's row at the top of the registers tree: the group name in column 0.
#include <gui/lists/CorvelTreeWidgetItem.h>

class RegisterGroupListItem : public CorvelTreeWidgetItem
{
public:
    RegisterGroupListItem(QTreeWidget *tree, const QString &name) : CorvelTreeWidgetItem(tree, QStringList{name}) {}
    RegisterGroupListItem(const QString &name) : CorvelTreeWidgetItem(QStringList{name}) {}
};
