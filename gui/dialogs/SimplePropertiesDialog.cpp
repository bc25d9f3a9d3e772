#include "SimplePropertiesDialog.h"

#include "PropertyListView.h"
#include "PropertyListViewItem.h"

#include <gui/q3/Q3WidgetStack.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>

namespace {
// The values of the page (every value for an empty name), in list order.
PropertyListView *pageList(QWidget *parent, const PropertyValueList &list, const QString &page)
{
    auto *view = new PropertyListView(parent, "simple-properties-list");
    Q3ListViewItem *after = nullptr;
    for (PropertyValue *value : list)
        if (page.isEmpty() || (value->propertyClass() && value->propertyClass()->page() == page))
            after = new PropertyListViewItem(view, after, value, false);
    return view;
}
} // namespace

SimplePropertiesDialog::SimplePropertiesDialog(const QString &headerText, QWidget *parent, PropertyValueList *list)
    : PageDialog(parent, "simple-properties-dialog", Qt::Horizontal, true, true, "Simple Properties Dialog", 80)
{
    setHeader(headerText);
    QStringList pages;
    bool unnamed = false;
    for (PropertyValue *value : *list) {
        const QString page = value->propertyClass() ? value->propertyClass()->page() : QString();
        if (page.isEmpty())
            unnamed = true;
        else if (!pages.contains(page))
            pages.append(page);
    }
    addPage(QStringLiteral("All"), pageList(pageStack(), *list, QString()));
    if ((unnamed && !pages.isEmpty()) || pages.size() >= 2)
        for (const QString &page : pages)
            addPage(page, pageList(pageStack(), *list, page));
    showPage(QStringLiteral("All"));
    if (pageButtonFrame() && pages.size() < 2 && !(unnamed && !pages.isEmpty()))
        hideButtons();
}
