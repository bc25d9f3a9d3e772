#include "SimpleFolderItem.h"

#include <gui/icons/FolderPictures.h>

SimpleFolderItem::SimpleFolderItem(Q3ListView *parent, Q3ListViewItem *after, const QString &text, bool open)
    : CorvelListViewItem(parent, after, text), alwaysOpen(open)
{
    if (alwaysOpen)
        setRowKind(SubTitle);
}

SimpleFolderItem::SimpleFolderItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &text, bool open)
    : CorvelListViewItem(parent, after, text), alwaysOpen(open)
{
    if (alwaysOpen)
        setRowKind(SubTitle);
}

void SimpleFolderItem::setOpen(bool open) { Q3ListViewItem::setOpen(alwaysOpen || open); }

const QPixmap *SimpleFolderItem::pixmap(int column) const
{
    if (column != 0)
        return nullptr;
    return isOpen() ? &openFolderPixmap() : &closedFolderPixmap();
}
