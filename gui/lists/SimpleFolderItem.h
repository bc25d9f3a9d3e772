#pragma once
// A fixed folder row; one created always open can never be closed.
#include "FolderListViewItem.h"

class SimpleFolderItem : public FolderListViewItem
{
public:
    SimpleFolderItem(Q3ListView *parent, Q3ListViewItem *after, const QString &text, bool alwaysOpen);
    SimpleFolderItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &text, bool alwaysOpen);

    void setOpen(bool open) override;
    bool isAlwaysOpen() const { return alwaysOpen; }

private:
    bool alwaysOpen;
};
