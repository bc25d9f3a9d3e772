#pragma once
// A property row of the device-tree overlay editor; remembers its text as the last edit started.
#include "CorvelListViewItem.h"

class DTSListViewItem : public CorvelListViewItem
{
public:
    using CorvelListViewItem::CorvelListViewItem;

    void startRename(int column) override;

    QString textBeforeRename;
};
