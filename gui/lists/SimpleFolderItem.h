#pragma once
// A fixed folder row; one created always open can never be closed.
#include "CorvelListViewItem.h"

class SimpleFolderItem : public CorvelListViewItem
{
public:
    SimpleFolderItem(Q3ListView *parent, Q3ListViewItem *after, const QString &text, bool alwaysOpen);
    SimpleFolderItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &text, bool alwaysOpen);

    void setOpen(bool open) override;
    // Column 0 shows the open or closed folder; the other columns nothing.
    const QPixmap *pixmap(int column) const override;
    bool isAlwaysOpen() const { return alwaysOpen; }

private:
    bool alwaysOpen;
};
