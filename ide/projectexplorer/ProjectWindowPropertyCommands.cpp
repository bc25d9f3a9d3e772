// The explorer's commands on property rows and element settings: editing a value or opening the
// file it names, removing a value, flags, favourites, and repainting every row.
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <gui/dialogs/EditPropertyWithDialog.h>
#include <gui/dialogs/PropertyEditorHost.h>
#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/groups/PropertyValueGroupValue.h>
#include <project/elements/ProjectElement.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>

#include <memory>

namespace {

// The configuration used for file flags and for property rows that do not sit directly under a
// configuration node.
const QString kCommon = QStringLiteral("Common");
const char kFavorites[] = "Environment/Project Explorer/Favorite Properties";

// Returns the row only if it is a Property row with both an owner and a property class, so callers
// may use either without a check. Null and other kinds of row give null.
ProjectElementItem *propertyRow(Q3ListViewItem *item)
{
    auto *row = dynamic_cast<ProjectElementItem *>(item);
    return row && row->itemKind() == ProjectItem::Property && row->propertyOwner() && row->propertyClass() ? row
                                                                                                         : nullptr;
}

} // namespace

// Finds the row's value among those of its owner in the row's configuration. The list is destroyed
// on return, so a clone is handed out, and the caller must delete it. Null means that the
// configuration element, the list or the value was not found.
PropertyValue *ProjectWindow::propertyValueOf(ProjectElementItem *item) const
{
    ProjectElement *owner = item->propertyOwner();
    ProjectElement *settings = StandardProjectSystem::configurationElement(owner, item->propertyConfiguration());
    if (!settings)
        return nullptr;
    std::unique_ptr<PropertyValueList> values(owner->projectSystem->createPropertyValueList(owner, settings));
    if (values)
        for (PropertyValue *value : *values)
            if (value && value->propertyClass() == item->propertyClass())
                return value->clone();
    return nullptr;
}

void ProjectWindow::deletePropertyItem(ProjectElementItem *item)
{
    // The owner is fetched before the row is deleted, because it is still needed for the change
    // notice at the end.
    ProjectElement *owner = item->propertyOwner();
    if (!owner || !item->propertyClass())
        return;
    // A group's selection also set the properties of its entry: clearing it takes those back too.
    std::unique_ptr<PropertyValue> value(propertyValueOf(item));
    if (auto *group = dynamic_cast<PropertyValueGroupValue *>(value.get()))
        group->useInheritedValue();
    else
        owner->projectSystem->removePropertyValue(owner, item->propertyClass(), item->propertyConfiguration());
    Q3ListViewItem *parent = item->parent();
    delete item;
    // Grouping rows go with their last value, at every level.
    for (auto *grouping = dynamic_cast<ProjectElementItem *>(parent);
         grouping && !grouping->firstChild() &&
         (grouping->itemKind() == ProjectItem::ConfigurationGroup || grouping->itemKind() == ProjectItem::PropertiesGroup);
         grouping = dynamic_cast<ProjectElementItem *>(parent)) {
        // The next parent is read before the row is deleted, since the loop step goes on from it.
        // If the last value sat in a properties group inside a configuration node, both rows go;
        // the first row that still has children or is of another kind stops the climb.
        parent = grouping->parent();
        delete grouping;
    }
    // Deleting rows can leave the current row unselected, so it is selected again.
    if (Q3ListViewItem *current = list->currentItem())
        list->setSelected(current, true);
    projectPropertiesChanged(owner);
    refresh();
}

void ProjectWindow::editProperty()
{
    ProjectElementItem *row = propertyRow(list->currentItem());
    if (!row)
        return;
    std::unique_ptr<PropertyValue> value(propertyValueOf(row));
    if (!value)
        return;
    // Owner and property are remembered now, because the row may be gone after the dialog.
    // Afterwards they show whether the current row still stands for the same property.
    ProjectElement *owner = row->propertyOwner();
    const PropertyClass *property = row->propertyClass();
    QString text;
    bool accepted = false;
    editPropertyWithDialog(value.get(), text, accepted);
    if (!accepted)
        return;
    value->setPropertyValue(text);
    // The tree may have been rebuilt while the dialog ran: the row is looked up again. It shows the
    // new text at once; its element's rows follow when the queue reaches them.
    row = propertyRow(list->currentItem());
    if (row && row->propertyOwner() == owner && row->propertyClass() == property) {
        row->setText(0, row->propertyCaption() + QStringLiteral(": ") + text);
        row->setDisplayedValue(text);
    }
    projectPropertiesChanged(owner);
    repaintAll();
    refresh();
}

// Opens the file for the nearest row above that has an element. A property directly under a
// configuration node uses that node's caption as its configuration; elsewhere it uses Common.
void ProjectWindow::openFileFromProperty()
{
    ProjectElementItem *row = propertyRow(list->currentItem());
    auto *parent = row ? dynamic_cast<ProjectElementItem *>(row->parent()) : nullptr;
    if (!parent)
        return;
    const QString configuration = parent->itemKind() == ProjectItem::ConfigurationGroup ? parent->text(0) : kCommon;
    PropertyClass *property = row->propertyOwner()->projectSystem->findPropertyClass(row->propertyClass()->name());
    if (!property)
        return;
    for (Q3ListViewItem *up = parent; up; up = up->parent())
        if (auto *owner = dynamic_cast<ProjectElementItem *>(up); owner && owner->element()) {
            openPropertyFile(owner->element(), property, configuration);
            return;
        }
}

// Stores the flag on the current element itself, not on its project. The value "Clear" is not
// stored but removes the property.
void ProjectWindow::setFlag(const QString &value)
{
    ProjectElement *element = currentElement();
    if (!element)
        return;
    StandardProjectSystem *system = element->projectSystem;
    PropertyClass *flag = system->findPropertyClass(QStringLiteral("file_flag"));
    if (!flag)
        return;
    if (value == QLatin1String("Clear"))
        system->removePropertyValue(element, flag, kCommon);
    else
        system->setElementPropertyValue(element, flag, kCommon, value);
    projectPropertiesChanged(element);
    refresh();
}

// Adds or removes the property's name in a setting joined by semicolons. With "a;b" stored,
// toggling the favourite b leaves "a". Removal takes out repeated entries too.
void ProjectWindow::toggleFavorite()
{
    ProjectElementItem *row = propertyRow(list->currentItem());
    EnvironmentPropertyValue *setting = environmentSetting(QLatin1String(kFavorites));
    if (!row || !setting)
        return;
    QStringList favourites = windowSettingList(kFavorites);
    const QString name = row->propertyClass()->name();
    if (row->isFavoriteProperty())
        favourites.removeAll(name);
    else
        favourites.append(name);
    setting->setPropertyValue(favourites.join(QLatin1Char(';')));
}

// Starts at the first top-level row and does nothing if the tree is empty or that row has no
// element.
void ProjectWindow::repaintAll()
{
    auto *top = asRow(list->firstChild());
    if (top && top->element())
        ProjectElementItem::repaintTree(top);
}
