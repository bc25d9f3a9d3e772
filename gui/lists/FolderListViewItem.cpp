#include "FolderListViewItem.h"

#include <gui/icons/CorvelPixmaps.h>

FolderListViewItem::FolderListViewItem(Q3ListView *parent, Q3ListViewItem *after, const QString &text)
    : CorvelListViewItem(parent, after, text)
{
    updatePixmap();
}

FolderListViewItem::FolderListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &text)
    : CorvelListViewItem(parent, after, text)
{
    updatePixmap();
}

void FolderListViewItem::setOpen(bool open)
{
    CorvelListViewItem::setOpen(open);
    updatePixmap();
}

void FolderListViewItem::setOpenPixmap(const QPixmap *pixmap)
{
    openPicture = pixmap;
    updatePixmap();
}

void FolderListViewItem::setClosedPixmap(const QPixmap *pixmap)
{
    closedPicture = pixmap;
    updatePixmap();
}

const QPixmap *FolderListViewItem::pixmap(int column) const
{
    return column == 0 ? shown : nullptr;
}

void FolderListViewItem::updatePixmap()
{
    if (isOpen())
        shown = openPicture ? openPicture : &CorvelPixmaps::pixmap(CorvelPixmaps::OpenFolder);
    else
        shown = closedPicture ? closedPicture : &CorvelPixmaps::pixmap(CorvelPixmaps::Folder);
    repaint();
}
