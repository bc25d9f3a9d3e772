#pragma once
// A row of the package tree: once every row is in, the tree gives each one its set-up.
#include <gui/lists/CorvelTreeWidgetItem.h>

class QTreeWidget;

class PackageManagerTreeWidgetItemInterface : public CorvelTreeWidgetItem
{
public:
    using CorvelTreeWidgetItem::CorvelTreeWidgetItem;

    virtual void setup(QTreeWidget *tree, bool showLogos) = 0;
};
