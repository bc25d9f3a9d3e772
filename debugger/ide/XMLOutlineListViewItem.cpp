/*
 * Collects both results in one pass over the items, so visiting order decides which item wins.
 */
#include "XMLOutlineListViewItem.h"

void XMLOutlineListViewItem::locate(int32_t line, XMLOutlineListViewItem *&lastBefore,
                                    XMLOutlineListViewItem *&firstAt)
{
    if (itemLine >= 0 && itemLine < line)
        lastBefore = this;
    else if (itemLine == line && !firstAt)
        firstAt = this;
}
