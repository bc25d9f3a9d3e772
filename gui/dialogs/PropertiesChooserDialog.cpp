/*
 * Puts a labelled property list above a description box and keeps the two in step. The constructor
 * fills the list from the given values, and each selection change then goes to showDescription,
 * which looks up the property behind the item and shows its texts.
 */
#include "PropertiesChooserDialog.h"
#include "PropertyListView.h"
#include "PropertyListViewItem.h"

#include <gui/q3/Q3Header.h>

#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QLabel>
#include <QVBoxLayout>

PropertiesChooserDialog::PropertiesChooserDialog(QWidget *parent, PropertyValueList *list) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(2);
    auto *label = new QLabel(tr("&Properties:"), this);
    label->setObjectName(QStringLiteral("properties-chooser-properties-label"));
    layout->addWidget(label);
    view = new PropertyListView(this, "properties-chooser-list-view", CorvelListView::BoxFrame);
    // The settings take the width the names leave, as in every other property list.
    view->header()->setStretchEnabled(true, 1);
    label->setBuddy(view);
    layout->addWidget(view, 100);
    description = new QLabel(this);
    description->setObjectName(QStringLiteral("properties-chooser-description-label"));
    description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    description->setTextFormat(Qt::RichText);
    description->setScaledContents(false);
    description->setWordWrap(true);
    description->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Room for two lines and some margin: a font 16 pixels high gives 2 * 16 + 16 = 48.
    description->setMinimumHeight(2 * fontMetrics().height() + 16);
    description->setFocusProxy(view);
    layout->addWidget(description);
    connect(view, SIGNAL(selectionChanged(Q3ListViewItem *)), this, SLOT(showDescription(Q3ListViewItem *)));
    view->setItemStyle(false);
    populatePropertyList(view, list, QString(), QString(), true, QString(), false);
    // Shows the placeholder text until something is selected.
    showDescription(nullptr);
}

void PropertiesChooserDialog::showDescription(Q3ListViewItem *item)
{
    // The rtti test must come before the static_cast, as an item of another kind has no property
    // value; such items are treated like no selection.
    PropertyValue *value =
        item && item->rtti() == PropertyListViewItem::Rtti ? static_cast<PropertyListViewItem *>(item)->propertyValue()
                                                          : nullptr;
    if (!value || !value->propertyClass()) {
        description->setText(QStringLiteral("<b>(No Property)</b>"));
        return;
    }
    // The label renders rich text, so the short description is escaped while the long one is
    // inserted as markup. Passing both to one arg call keeps a "%2" inside the first from being
    // replaced.
    description->setText(QStringLiteral("<b>%1</b><p>%2").arg(value->propertyClass()->shortDescription().toHtmlEscaped(),
                                                              value->propertyClass()->longDescription()));
}
