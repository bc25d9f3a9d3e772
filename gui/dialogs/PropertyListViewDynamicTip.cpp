/*
 * Finds the item under the mouse and shows a property row's sourcesText() as a tip tied to that
 * row's rectangle; other items and empty texts give no tip.
 */
#include "PropertyListViewDynamicTip.h"
#include "PropertyListView.h"
#include "PropertyListViewItem.h"

PropertyListViewDynamicTip::PropertyListViewDynamicTip(PropertyListView *view) : QTx::ToolTip(view->viewport())
{
}

void PropertyListViewDynamicTip::maybeTip(const QPoint &pos)
{
    auto *view = qobject_cast<PropertyListView *>(widget()->parentWidget());
    Q3ListViewItem *item = view ? view->itemAt(pos) : nullptr;
    if (!item || item->rtti() != PropertyListViewItem::Rtti)
        return;
    const QString text = static_cast<PropertyListViewItem *>(item)->sourcesText();
    if (!text.isEmpty())
        tip(view->itemRect(item), text);
}
