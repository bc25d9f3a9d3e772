#include "PropertyListView.h"

PropertyListView::PropertyListView(QWidget *parent, const char *name, int flags)
    : CorvelListView(parent, name, {}, flags)
{
    addColumn(QStringLiteral("Property"));
    addColumn(QStringLiteral("Setting"));
}

PropertyListView::~PropertyListView() = default;

void PropertyListView::clear()
{
    CorvelListView::clear();
    rows.clear();
}
