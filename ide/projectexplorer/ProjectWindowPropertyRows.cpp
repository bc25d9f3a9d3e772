// The explorer rows that show the property values an element sets, per configuration.
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/ProjectPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>

#include <QSet>

#include <memory>

namespace {

// Key of the entry in an element's configurations map that rebuildPropertyItems treats apart:
// depending on a setting its values get a row of their own or go straight under the parent.
const QString kCommon = QStringLiteral("Common");

// True for the three row kinds that rebuildPropertyItems creates, which is how removePropertyItems
// tells them from the item's other children. A null item, or one that is no ProjectItem, gives
// false because the cast yields null.
bool isPropertyRow(const Q3ListViewItem *item)
{
    auto *row = dynamic_cast<const ProjectItem *>(item);
    return row && (row->itemKind() == ProjectItem::Property || row->itemKind() == ProjectItem::PropertiesGroup ||
                   row->itemKind() == ProjectItem::ConfigurationGroup);
}

// Passed as the sibling a new row follows, so that rows keep the order in which they are made
// while sorting is off.
Q3ListViewItem *lastChild(Q3ListViewItem *parent)
{
    return lastSiblingOf(parent->firstChild());
}

} // namespace

void ProjectWindow::removePropertyItems(ProjectElementItem *item)
{
    for (Q3ListViewItem *child = item->firstChild(); child;) {
        // Read before the delete, because a deleted row can no longer lead to its sibling.
        Q3ListViewItem *next = child->nextSibling();
        if (isPropertyRow(child))
            delete child;
        child = next;
    }
}

// Adds one row for each value that has a property class and tells whether it added any. The caller
// uses a false result to delete a configuration row that would stand empty.
bool ProjectWindow::addPropertyItems(ProjectElementItem *parent, ProjectElement *element,
                                     ProjectElement *configuration, ProjectElement *owner)
{
    // A dynamic folder may have no configuration of its own to list.
    if (!configuration)
        return false;
    // The list belongs to this function and is freed on return, so nothing may keep a pointer to
    // one of its values.
    std::unique_ptr<PropertyValueList> values(element->projectSystem->createPropertyValueList(element, configuration));
    if (!values)
        return false;
    const QString name = configuration ? StandardProjectSystem::elementName(configuration) : kCommon;
    bool added = false;
    for (PropertyValue *value : *values) {
        if (!value || !value->propertyClass())
            continue;
        auto *row = new ProjectElementItem(parent, lastChild(parent), owner, value->propertyClass(), name,
                                           value->propertyValue());
        row->setDisplayedValue(PropertyValue::displayText(value));
        const auto *own = dynamic_cast<const ProjectPropertyValue *>(value);
        // A value that is no ProjectPropertyValue, or that names no configuration, counts as lying
        // outside the configurations.
        row->setOutsideConfigurations(!own || own->configuration().isEmpty());
        row->setSortRank(row->isFavoriteProperty() ? -3 : -2);
        added = true;
    }
    return added;
}

// Builds the rows anew: 0 in the display setting shows none, 2 collects them under one group row,
// and other values put them directly below the item. The open state is noted first, then the old
// rows go, then new ones are made and reopened by name.
void ProjectWindow::rebuildPropertyItems(ProjectElementItem *item)
{
    clearItemFlags(item, ProjectElementItem::RefreshProperties);
    ProjectElement *element = item->element();
    if (!element || !StandardProjectSystem::isEditable(element))
        return;
    const int display = windowSettingInt("Environment/Project Explorer/Properties Display");
    if (display == 0) {
        removePropertyItems(item);
        return;
    }
    // What the user had open stays open.
    const ProjectElementItem *group = nullptr;
    for (Q3ListViewItem *child = item->firstChild(); child && !group; child = child->nextSibling())
        if (auto *row = dynamic_cast<ProjectElementItem *>(child); row && row->itemKind() == ProjectItem::PropertiesGroup)
            group = row;
    // Copied out now, because removePropertyItems deletes the group and the pointer must not be
    // used after that.
    const bool groupOpen = group && group->isOpen();
    QSet<QString> openConfigurations;
    // With a group row the configuration rows sit one level deeper, so the walk starts below the
    // group instead of below the item.
    for (Q3ListViewItem *child = (group ? group : item)->firstChild(); child; child = child->nextSibling())
        if (auto *row = dynamic_cast<ProjectItem *>(child);
            row && row->itemKind() == ProjectItem::ConfigurationGroup && row->isOpen())
            openConfigurations.insert(row->text(0));
    removePropertyItems(item);

    StandardProjectSystem *system = element->projectSystem;
    // Column -1 turns sorting off, so that the rows stay where lastChild puts them. Each return
    // from here on has to set column 0 again, or the whole list would stay unsorted.
    list->setSorting(-1, true);
    if (system->isDynamicFolder(element)) {
        // What a scan fills is set up through the folder's own dialog: its rows only show the values,
        // so the row commands leave them alone.
        addPropertyItems(item, element, StandardProjectSystem::configurationElement(element, kCommon), nullptr);
        list->setSorting(0, true);
        return;
    }
    const QMap<QString, ProjectElement *> configurations = element->configurations;
    if (configurations.isEmpty()) {
        list->setSorting(0, true);
        return;
    }
    ProjectElementItem *parent = item;
    if (display == 2) {
        parent = new ProjectElementItem(item, lastChild(item),
                                        (StandardProjectSystem::elementName(element) + QStringLiteral(" Properties"))
                                            .simplified(),
                                        ProjectItem::PropertiesGroup);
        parent->setSortRank(-99);
    }
    const bool commonRow = windowSettingOn("Environment/Project Explorer/Common Properties Display");
    // QMap runs through its keys in ascending order, so Common, Debug and Release are added in
    // that order.
    for (auto it = configurations.cbegin(); it != configurations.cend(); ++it) {
        const bool common = it.key() == kCommon;
        if (common && !commonRow) {
            addPropertyItems(parent, element, it.value(), element);
            continue;
        }
        auto *row = new ProjectElementItem(parent, lastChild(parent), it.key(), ProjectItem::ConfigurationGroup);
        row->setSortRank(common ? -2 : -1);
        // The row has to exist before its values can be added below it, so an empty one is removed
        // afterwards.
        if (!addPropertyItems(row, element, it.value(), element))
            delete row;
        else
            row->setOpen(openConfigurations.contains(it.key()));
    }
    list->setSorting(0, true);
    if (parent != item) {
        // A group that received no rows is dropped; otherwise it gets back the state it had before
        // the rebuild.
        if (!parent->firstChild())
            delete parent;
        else
            parent->setOpen(groupOpen);
    }
}
