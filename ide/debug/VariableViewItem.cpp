/*
 * Places each new row after the view's last one, with name and value as its first two columns.
 */
#include "VariableViewItem.h"

VariableViewItem::VariableViewItem(Q3ListView *view, const QString &name, const QString &value)
    : CorvelListViewItem(view, view->lastItem(), name, value)
{
}
