#include "SimplePropertiesDialog.h"

#include "EnvironmentPropertyOptionsWidget.h"

#include <gui/q3/Q3WidgetStack.h>
#include <gui/dialogs/PropertyListView.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>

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
    addPage(QStringLiteral("All"), new EnvironmentPropertyOptionsWidget(pageStack(), "All", list, QString(), true, 5));
    const bool namedPages = (unnamed && !pages.isEmpty()) || pages.size() >= 2;
    if (namedPages)
        for (const QString &page : pages)
            addPage(page, new EnvironmentPropertyOptionsWidget(pageStack(), page.toLatin1().constData(), list,
                                                               page, true, 5));
    showPage(QStringLiteral("All"));
    if (pageCount() == 1)
        hideButtons();
}

void SimplePropertiesDialog::repaintPages()
{
    for (auto *page : pageStack()->findChildren<EnvironmentPropertyOptionsWidget *>())
        page->propertyView()->viewport()->update();
}
