/*
 * Sets the tree's fixed behaviour once, at construction; column 1, which gets the combo-box
 * delegate, is where register rows write their values.
 */
#include "RegistersWindowListView.h"

#include "BitFieldListViewDynamicTip.h"

#include <gui/combos/ComboBoxDelegate.h>

RegistersWindowListView::RegistersWindowListView(QWidget *parent) : CorvelTreeWidget(parent)
{
    setSortingEnabled(false);
    setAllColumnsShowFocus(true);
    new BitFieldListViewDynamicTip(this);
    setItemDelegateForColumn(1, new ComboBoxDelegate(this, this));
    setOverlayFlag(true);
}
