/*
 * Builds folder rows whose always-open flag also selects the subtitle look and turns each later
 * request to close the row into a request to open it.
 */
#include "SimpleFolderItem.h"

SimpleFolderItem::SimpleFolderItem(Q3ListView *parent, Q3ListViewItem *after, const QString &text, bool open)
    : FolderListViewItem(parent, after, text), alwaysOpen(open)
{
    if (alwaysOpen)
        setRowKind(SubTitle);
}

SimpleFolderItem::SimpleFolderItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &text, bool open)
    : FolderListViewItem(parent, after, text), alwaysOpen(open)
{
    if (alwaysOpen)
        setRowKind(SubTitle);
}

void SimpleFolderItem::setOpen(bool open) { FolderListViewItem::setOpen(alwaysOpen || open); }
