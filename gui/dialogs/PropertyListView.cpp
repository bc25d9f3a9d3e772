#include "PropertyListView.h"
#include "PropertyListViewDynamicTip.h"

PropertyListView::PropertyListView(QWidget *parent, const char *name, int flags)
    : CorvelListView(parent, name, {}, flags), tip(new PropertyListViewDynamicTip(this))
{
    addColumn(QStringLiteral("Property"));
    addColumn(QStringLiteral("Setting"));
}

// The tip goes before the viewport it watches.
PropertyListView::~PropertyListView()
{
    delete tip;
}

void PropertyListView::clear()
{
    CorvelListView::clear();
    rows.clear();
}
