#include "EnvironmentPropertyOptionsWidget.h"
#include "PropertyListView.h"

#include <QVBoxLayout>

EnvironmentPropertyOptionsWidget::EnvironmentPropertyOptionsWidget(QWidget *parent, PropertyValueList *list,
                                                                   const QString &page)
    : QWidget(parent), values(list), pageName(page), view(new PropertyListView(this, "options-property-list"))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    view->setColumnWidthMode(1, Q3ListView::Maximum);
    setPropertyFilter(QString());
}

void EnvironmentPropertyOptionsWidget::setPropertyFilter(const QString &text)
{
    populatePropertyList(view, values, pageName, text, false, QString(), false);
}
