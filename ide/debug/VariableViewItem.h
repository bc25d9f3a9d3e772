#pragma once
// A row of the variable views: a variable's name and its value.
#include <gui/lists/CorvelListViewItem.h>

class VariableViewItem : public CorvelListViewItem
{
public:
    VariableViewItem(Q3ListView *view, const QString &name, const QString &value);
};
