// The explorer's edit history: removing a row with its record, undo and redo of removals, insertions
// and renames, and what the edit commands may do on the current row.
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <gui/q3/Q3ListViewItemIterator.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <algorithm>

namespace {

// Keeps removed rows and their elements alive outside the tree, so that an edit can be taken back
// and done again. Each edit is a record on undoList; replay() moves it to redoList and back, and
// the direction decides whether its row is taken out or put back. Rows out of the tree are held in
// removedItems, which owns them until they return or clearHistory() frees them. The can...()
// methods answer for the edit commands from the kind of the current row.
bool isElementKind(ProjectItem::ProjectItemKind kind)
{
    return kind == ProjectItem::Project || kind == ProjectItem::Folder || kind == ProjectItem::File;
}

// The row after the item's subtree in tree order.
Q3ListViewItem *rowAfterSubtree(Q3ListViewItem *item)
{
    // Starts at the item, steps past it and skips its descendants. The result is null if the
    // subtree is the last thing in the tree.
    Q3ListViewItemIterator each(item);
    for (++each; *each && ProjectWindow::isSameOrDescendant(item, *each); ++each) {
    }
    return *each;
}

} // namespace

// Takes a row and its element out and records the removal. What depends on the row's place in the
// tree or the element's place in the model is worked out before either is detached.
void ProjectWindow::removeItem(ProjectItem *removed)
{
    ProjectElementItem *item = asRow(removed);
    if (!item || !item->element())
        return;
    item->cancelRenameAndRestore();
    ProjectElement *element = item->element();
    const ProjectItem::ProjectItemKind kind = item->itemKind();
    if (isElementKind(kind)) {
        // Done while the element is still in the model, since its project is looked up from it
        // here and inside the clean.
        cleanElementOutputs(element, true);
        updateItemFlags(itemForElement(StandardProjectSystem::projectOf(element)), ProjectElementItem::RefreshOutputs);
    }
    auto *parent = asRow(item->parent());
    // The element has to outlive its removal: the row still points to it, and putBackRow() adds
    // that same element to its parent again.
    element->projectSystem->removeElement(element, false);

    // The row to select next is chosen while the item is still in place: its next sibling, else
    // the row after its subtree, else the row above.
    Q3ListViewItem *next = asRow(item->nextSibling());
    if (!next)
        next = asRow(rowAfterSubtree(item));
    if (!next)
        next = asRow(item->itemAbove());
    forgetItemTree(item);
    if (parent)
        parent->takeItem(item);
    else
        list->takeItem(item);
    undoList.append({parent, item, QString(), ExplorerEditRecord::Removal});
    removedItems.append(item);
    // Still finds recent rows below the item, because taking the item out leaves the links inside
    // its subtree intact.
    removeRecentItems(item);
    if (kind == ProjectItem::Project && parent)
        parent->updateText();
    // Removing a project or solution does not move the selection. Instead, if the active item went
    // with it, the first project left in the tree becomes active; if none is left, there is no
    // active item.
    if (kind != ProjectItem::Project && kind != ProjectItem::Solution) {
        if (next)
            selectRow(next);
    } else if (activeItem && isSameOrDescendant(item, activeItem)) {
        activeItem->setBold(false);
        activeItem = nullptr;
        if (ProjectElementItem *first = findFirstItemOfKind(list->firstChild(), ProjectItem::Project))
            makeActiveItem(first);
    }
    if (corvelWindow)
        corvelWindow->refreshMode();
}

// Undoes an insertion or repeats a removal. Unlike removeItem() it cleans no outputs and adds no
// record, since replay() carries the existing one over.
void ProjectWindow::takeOutRow(ExplorerEditRecord &record)
{
    forgetItemTree(record.item);
    record.parent->takeItem(record.item);
    removeChildElement(record.parent->element(), record.item->element());
    // The project system keeps a list of projects beside the tree, which has to follow when a
    // project goes or comes back.
    if (record.item->element()->kind == ProjectElement::Project)
        record.parent->element()->projectSystem->rebuildProjectList(nullptr);
    record.parent->updateText();
    removedItems.append(record.item);
    removeRecentItems(record.item);
}

void ProjectWindow::putBackRow(ExplorerEditRecord &record)
{
    record.parent->insertItem(record.item);
    ProjectElement *element = record.item->element();
    record.parent->element()->addChild(element);
    if (element->kind == ProjectElement::Project)
        element->projectSystem->rebuildProjectList(nullptr);
    record.parent->updateText();
    // The tree holds the row again, so clearHistory() must no longer delete it.
    removedItems.removeOne(record.item);
}

// Exchanges the element's name with the one in the record, so one routine serves both directions.
// After a rename from A to B the record holds A; undo restores A and stores B, and redo restores B
// and stores A. In a rename record, parent is the renamed row itself.
void ProjectWindow::swapName(ExplorerEditRecord &record)
{
    ProjectElement *element = record.parent->element();
    const QString present = StandardProjectSystem::elementName(element);
    element->projectSystem->renameElement(element, record.text);
    record.parent->updateText();
    record.text = present;
}

void ProjectWindow::replay(QList<ExplorerEditRecord> &from, QList<ExplorerEditRecord> &to, bool undoing)
{
    if (from.isEmpty())
        return;
    // The record is a copy, changed by swapName() where needed, and appended to the other list
    // after its edit is replayed.
    ExplorerEditRecord record = from.takeLast();
    switch (record.kind) {
    case ExplorerEditRecord::Insertion:
        undoing ? takeOutRow(record) : putBackRow(record);
        break;
    case ExplorerEditRecord::Removal:
        undoing ? putBackRow(record) : takeOutRow(record);
        break;
    case ExplorerEditRecord::Rename:
        swapName(record);
        break;
    }
    to.append(record);
    refresh();
}

void ProjectWindow::undo()
{
    replay(undoList, redoList, true);
}

void ProjectWindow::redo()
{
    replay(redoList, undoList, false);
}

// After this nothing can be undone. Both lists go first, as their records point to the rows
// deleted below.
void ProjectWindow::clearHistory()
{
    undoList.clear();
    redoList.clear();
    // What the history kept out of the tree goes with it: the rows and their detached elements,
    // which the open model must forget.
    for (ProjectElementItem *row : std::as_const(removedItems)) {
        // Read before the row is deleted, as it cannot be asked for its element afterwards.
        ProjectElement *element = row->element();
        delete row;
        if (element) {
            StandardProjectSystem::setItemOfElement(element, nullptr);
            element->parent = nullptr;
            element->projectSystem->removeElement(element, true);
        }
    }
    removedItems.clear();
}

// Makes a deep copy for the given system, children included. The top copy is returned without a
// parent; the caller has to place it.
ProjectElement *ProjectWindow::cloneElement(StandardProjectSystem *system, ProjectElement *element)
{
    auto *copy = new ProjectElement(system, element->systemMacros, QString::fromLatin1(element->tagName));
    copy->kind = element->kind;
    copy->modified = element->modified;
    copy->resolvedPath = element->resolvedPath;
    copy->baseDirectory = element->baseDirectory;
    copy->expandedFileName = element->expandedFileName;
    copy->cachedFileType = element->cachedFileType;
    element->copyAttributes(copy);
    // Comes after the flag copied above, so the clone counts as modified even if its source did
    // not.
    copy->markModified();
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child))
        copy->addChild(cloneElement(system, child));
    return copy;
}

void ProjectWindow::removeChildElement(ProjectElement *parent, ProjectElement *child)
{
    parent->removeChildElement(child);
}

// Counts projects among the siblings from first on, and inside whatever is not a project. A
// project followed by a folder holding another gives 2. A project's own children are not searched,
// and null gives 0.
int ProjectWindow::countProjects(ProjectElement *first)
{
    int count = 0;
    for (ProjectElement *element = first; element; element = StandardProjectSystem::nextSiblingElement(element))
        count += StandardProjectSystem::isProject(element)
                     ? 1
                     : countProjects(StandardProjectSystem::firstChildElement(element));
    return count;
}

// Climbs from item to the top looking for root. An item counts as its own descendant; a null item
// gives false.
bool ProjectWindow::isSameOrDescendant(Q3ListViewItem *root, Q3ListViewItem *item)
{
    for (; item; item = item->parent())
        if (item == root)
            return true;
    return false;
}

void ProjectWindow::removeRecentItems(ProjectItem *item)
{
    recent.erase(std::remove_if(recent.begin(), recent.end(),
                                [item](ProjectElementItem *each) { return isSameOrDescendant(item, each); }),
                 recent.end());
}

bool ProjectWindow::canCopy() const
{
    ProjectElementItem *row = currentProjectItem();
    if (!row || !StandardProjectSystem::isEditable(row->element()))
        return false;
    // A solution row can be copied only when it is a linked one, the same limit that canDelete()
    // sets.
    return isElementKind(row->itemKind()) ||
           (row->isSolutionItem() && StandardProjectSystem::isLinkedSolution(row->element()));
}

bool ProjectWindow::canPaste() const
{
    ProjectElementItem *row = currentProjectItem();
    if (!row || !clipboardElement)
        return false;
    const unsigned copied = clipboardElement->kind;
    // A solution takes projects only; projects, folders and files take folders and files, so a
    // project cannot be pasted into another.
    if (row->isSolutionItem())
        return copied == ProjectElement::Project;
    return isElementKind(row->itemKind()) && (copied == ProjectElement::Folder || copied == ProjectElement::File);
}

bool ProjectWindow::canRename() const
{
    ProjectElementItem *row = currentProjectItem();
    if (!row || !StandardProjectSystem::isEditable(row->element()))
        return false;
    const ProjectItem::ProjectItemKind kind = row->itemKind();
    // Files are left out here, though they can be copied and deleted.
    return kind == ProjectItem::Project || kind == ProjectItem::Folder || kind == ProjectItem::Solution;
}

bool ProjectWindow::canDelete() const
{
    // Asks for the current row itself, not the project item, because property and configuration
    // group rows can be deleted too.
    ProjectElementItem *row = currentItem();
    if (!row)
        return false;
    switch (row->itemKind()) {
    case ProjectItem::Property:
    case ProjectItem::ConfigurationGroup:
        return true;
    case ProjectItem::Project:
    case ProjectItem::Folder:
    case ProjectItem::File:
        return StandardProjectSystem::isEditable(row->element());
    case ProjectItem::Solution:
        return StandardProjectSystem::isEditable(row->element()) &&
               StandardProjectSystem::isLinkedSolution(row->element());
    default:
        return false;
    }
}
