/*
 * Shows a page of settings in a property list and keeps a description pane in step with the
 * current row. Both the selection and the context menu handler ask the view for its current row
 * and ignore the item they are passed. Searching refills the same view from the value list, which
 * this widget keeps only as a pointer.
 */
#include "EnvironmentPropertyOptionsWidget.h"
#include "PropertyListView.h"
#include "PropertyListViewItem.h"

#include <gui/labels/CorvelLabel.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Header.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QVBoxLayout>

EnvironmentPropertyOptionsWidget::EnvironmentPropertyOptionsWidget(QWidget *parent, const char *name,
                                                                   PropertyValueList *values, const QString &page,
                                                                   bool, int spacing)
    : QWidget(parent), description(new CorvelLabel(this, "DescriptionLabel")),
      view(new PropertyListView(this, name, 2)), pageName(page), values(values), layout(new QVBoxLayout(this))
{
    setObjectName(QLatin1String(name));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    view->setItemMargin(1);
    view->setGroupStyle(false);
    view->header()->setStretchEnabled(true, 1);
    layout->addWidget(view, 100);

    description->setBackgroundRole(QPalette::Base);
    description->setAutoFillBackground(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Leaves room for two lines of text plus 20 pixels, so short descriptions don't squeeze the
    // pane.
    description->setMinimumHeight(2 * fontMetrics().height() + 20);
    description->setTextFormat(Qt::RichText);
    description->setWordWrap(true);
    description->setFrameStyle(QFrame::Box | QFrame::Plain);
    description->setLineWidth(1);
    description->setMargin(1);
    description->setScaledContents(false);
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(description, 0);

    // These connections are matched by signature text at run time, so renaming a slot or changing
    // its parameters breaks them without a compile error.
    connect(view, SIGNAL(selectionChanged(Q3ListViewItem *)), this, SLOT(propertySelected(Q3ListViewItem *)));
    connect(view, SIGNAL(contextMenuRequested(Q3ListViewItem *, const QPoint &, int)), this,
            SLOT(contextMenuRequested(Q3ListViewItem *, const QPoint &, int)));
    // An empty search text fills the list with the whole page.
    setPropertyFilter(QString());
    propertySelected(nullptr);
}

void EnvironmentPropertyOptionsWidget::propertySelected(Q3ListViewItem *)
{
    PropertyListViewItem *row = view->currentPropertyItem();
    // A row may carry no property value; it is then described like no selection at all.
    const PropertyClass *propertyClass =
        row && row->propertyValue() ? row->propertyValue()->propertyClass() : nullptr;
    if (!propertyClass) {
        description->setText(QStringLiteral("<b>(No Property)</b>"));
        return;
    }
    // The descriptions are inserted as rich text without escaping, so markup in them takes effect
    // and a literal "<" has to be written as an entity.
    description->setText(QStringLiteral("<b>") + propertyClass->shortDescription() + QStringLiteral("</b><p>") +
                         propertyClass->longDescription() + QStringLiteral("</p>"));
}

void EnvironmentPropertyOptionsWidget::contextMenuRequested(Q3ListViewItem *, const QPoint &pos, int)
{
    PropertyListViewItem *row = view->currentPropertyItem();
    PropertyValue *value = row ? row->propertyValue() : nullptr;
    // No menu opens when its one action could do nothing: no value, a read-only one, or one
    // already at its default.
    if (!value || value->isReadOnly() || value->isDefault())
        return;
    CorvelPopupMenu menu(this, "environment-options-context-menu");
    QAction *reset = menu.addAction(tr("Set to default value"));
    // Dismissing the menu returns null, which doesn't equal the action, so the value stays as it
    // is.
    if (menu.exec(pos) == reset)
        value->resetToDefault();
}

void EnvironmentPropertyOptionsWidget::setPropertyFilter(const QString &text)
{
    // Starts from the full value list each time, not from the rows the last search left, so
    // shortening the text can bring rows back.
    populatePropertyList(view, values, pageName, text, false, QString(), false);
}
