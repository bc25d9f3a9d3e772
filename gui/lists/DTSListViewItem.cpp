#include "DTSListViewItem.h"

void DTSListViewItem::startRename(int column)
{
    before = text(column);
    CorvelListViewItem::startRename(column);
}
