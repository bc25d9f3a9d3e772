#include "PropertyListView.h"
#include "PropertyListViewDynamicTip.h"

PropertyListView::PropertyListView(QWidget *parent, const char *name, int flags)
    : CorvelListView(parent, name, {}, flags), tip(new PropertyListViewDynamicTip(this))
{
    addColumn(QStringLiteral("Property"));
    addColumn(QStringLiteral("Setting"));
}

PropertyListView::~PropertyListView()
{
    delete tip;
    rows.clear();
}

void PropertyListView::clear()
{
    CorvelListView::clear();
    rows.clear();
}
