#include "DTSListViewItem.h"

void DTSListViewItem::startRename(int column)
{
    textBeforeRename = text(column);
    CorvelListViewItem::startRename(column);
}
