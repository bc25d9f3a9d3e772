#include "DTSListViewItem.h"

void DTSListViewItem::startRename(int column)
{
    editStartText = text(column);
    CorvelListViewItem::startRename(column);
}
