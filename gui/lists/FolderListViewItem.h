#pragma once
// A folder row that shows its open or its closed folder picture in column 0; without pictures of
// its own it shows the built-in ones.
#include "CorvelListViewItem.h"

class FolderListViewItem : public CorvelListViewItem
{
public:
    FolderListViewItem(Q3ListView *parent, Q3ListViewItem *after, const QString &text);
    FolderListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &text);

    void setOpen(bool open) override;
    // Null goes back to the built-in picture; the item does not own them.
    void setOpenPixmap(const QPixmap *pixmap);
    void setClosedPixmap(const QPixmap *pixmap);
    const QPixmap *pixmap(int column) const override;
    // Shows the picture of the current state.
    void updatePixmap();

private:
    const QPixmap *openPicture = nullptr;
    const QPixmap *closedPicture = nullptr;
    const QPixmap *shown = nullptr;
};
