/*
 * Builds a checked, open check box row with the folder picture, 16 pixels square.
 */
#include "FolderCheckListItem.h"

#include <gui/icons/IconCatalogue.h>

FolderCheckListItem::FolderCheckListItem(Q3ListView *parent, const QString &text)
    : Q3CheckListItem(parent, text, CheckBox)
{
    setPixmap(0, catalogueIcon("ExplorerFolder").pixmap(16, 16));
    setOn(true);
    setOpen(true);
}
