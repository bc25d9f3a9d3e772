#pragma once
// A node of the device-tree overlay editor; remembers its text before a rename.
#include "CorvelListViewItem.h"

class DTSListViewItem : public CorvelListViewItem
{
public:
    using CorvelListViewItem::CorvelListViewItem;

    void startRename(int column) override;
    const QString &textBeforeRename() const { return before; }

private:
    QString before;
};
