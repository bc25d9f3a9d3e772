// The explorer's editing commands on elements: excluding them from the build, with the clean-up
// of the outputs that goes with it, and stepping from property row to property row.
#include "ActiveConfiguration.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <base/core/HException.h>
#include <build/engine/CleanBuilder.h>
#include <build/engine/ProjectSystemBuilder.h>
#include <base/core/Path.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <dialogs/NewFolderDialog.h>
#include <mainwindow/WindowLookups.h>
#include <project/Idler.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QCheckBox>

namespace {

// Changes elements through the project system and then brings the rows in line with the model.
// Excluding an element sets a property for the active configuration, cleans the outputs that the
// change makes stale and repaints. Property stepping walks the tree in order and leaves the
// selecting to selectRow(). New folders go from the dialog through newFolder(), which checks the
// name, to addFolderItem(), which makes element, row and undo record; a source directory then
// makes the folder dynamic.
bool isPropertyRow(Q3ListViewItem *item)
{
    auto *row = dynamic_cast<ProjectElementItem *>(item);
    return row && row->isKind(ProjectItem::Property);
}

} // namespace

// Runs the builder with a cleaner as its one build step, first on the element unless projectOnly
// is set, then on the project that holds it.
void ProjectWindow::cleanElementOutputs(ProjectElement *element, bool projectOnly)
{
    StandardProjectSystem *system = element->projectSystem;
    // This bit is free in both masks below, so the setting adds to them without changing the rest:
    // 7 becomes 1031 and 23 becomes 1047.
    const unsigned unity = windowSettingOn("Environment/Build/Disable Unity Build") ? 0x400 : 0;
    const QString configuration = activeConfiguration();
    ProjectSystemBuilder builder(system);
    CleanBuilder cleaner;
    Builder *builders[] = {&cleaner};
    Idler idler;
    // Both builds share one try block: if cleaning the element throws, the project's clean is
    // skipped too.
    try {
        if (!projectOnly)
            builder.build(element, configuration, 1, builders, &idler, 7 | unity, false, false);
        if (ProjectElement *project = StandardProjectSystem::projectOf(element))
            builder.build(project, configuration, 1, builders, &idler, 23 | unity, false, false);
    } catch (const HException &) {
        // What could not be cleaned is the build's to report.
    }
}

void ProjectWindow::excludeFromBuild(bool on)
{
    ProjectElement *element = currentElement();
    if (!element)
        return;
    StandardProjectSystem *system = element->projectSystem;
    PropertyClass *exclude = system->findPropertyClass(QStringLiteral("build_exclude_from_build"));
    if (!exclude)
        return;
    // Set before the clean, so that the builder already sees the element's new state.
    system->setElementPropertyValue(element, exclude, activeConfiguration(),
                                    on ? QStringLiteral("Yes") : QStringLiteral("No"));
    // Excluding cleans at project level alone, passing on as projectOnly. Including again starts
    // from the element itself and then cleans its project as well.
    ProjectElement *cleaned = on ? StandardProjectSystem::projectOf(element) : element;
    if (cleaned) {
        cleanElementOutputs(cleaned, on);
        updateItemFlags(itemForElement(cleaned), ProjectElementItem::RefreshOutputs);
    }
    refresh();
    // The change shows on the rows below a folder too, so its whole tree is repainted.
    if (StandardProjectSystem::isFolder(element))
        if (ProjectElementItem *row = currentProjectItem())
            ProjectElementItem::repaintTree(row);
}

void ProjectWindow::nextProperty()
{
    Q3ListViewItem *current = list->currentItem();
    Q3ListViewItemIterator each = current ? Q3ListViewItemIterator(current) : Q3ListViewItemIterator(list);
    // Steps off the current row, or a current property row would find itself again. Without a
    // current row the search starts at the top, and that first row counts.
    if (current)
        ++each;
    for (; *each; ++each)
        if (isPropertyRow(*each)) {
            selectRow(*each);
            return;
        }
    if (corvelWindow)
        corvelWindow->showMessage(QStringLiteral("No more properties"));
}

void ProjectWindow::previousProperty()
{
    Q3ListViewItem *current = list->currentItem();
    Q3ListViewItem *found = nullptr;
    // The tree is walked from the top and the last property row met before the current one is
    // kept. With property rows at positions 2, 5 and 9 and the current row at 9, found ends as 5.
    // With no current row the walk reaches the end and yields the last property row.
    for (Q3ListViewItemIterator each(list); *each && *each != current; ++each)
        if (isPropertyRow(*each))
            found = *each;
    if (found)
        selectRow(found);
    else if (corvelWindow)
        corvelWindow->showMessage(QStringLiteral("No previous properties"));
}

// Being current and being selected are separate states of the list, so both are set before the row
// is scrolled into view.
void ProjectWindow::selectRow(Q3ListViewItem *item)
{
    list->setCurrentItem(item);
    list->setSelected(item, true);
    list->ensureItemVisible(item);
}

void ProjectWindow::newFolderClicked()
{
    NewFolderDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    newFolder(currentProjectItem(), dialog.folderNameEdit()->text(), dialog.sourceFolderSelector()->fileName(),
              dialog.filterEdit()->text(), dialog.recurseBox()->isChecked(), dialog.excludeEdit()->text());
}

// Does nothing without an element to hold the folder or without a name; a name already taken is
// reported to the user.
void ProjectWindow::newFolder(ProjectElementItem *parent, const QString &name, const QString &sourceDirectory,
                              const QString &filter, bool recurse, const QString &exclude)
{
    ProjectElement *element = parent ? parent->element() : nullptr;
    if (!element || name.isEmpty())
        return;
    StandardProjectSystem *system = element->projectSystem;
    // A scan fills a dynamic folder: a folder made inside it would be lost at the next scan.
    if (system->isDynamicFolder(element))
        return;
    if (system->findFolder(element, name)) {
        CorvelMessageBox::ask(CorvelMessageBox::Critical, this, QStringLiteral("Project System"),
                              QStringLiteral("Folder Name in use"),
                              QStringLiteral("The selected folder name is already in the project."), CorvelDialog::Ok);
        return;
    }
    ProjectElementItem *row = addFolderItem(parent, name, QString());
    if (!row)
        return;
    // The plain folder has to exist with its row first, since this converts it through that row.
    // An empty source directory leaves it an ordinary folder.
    if (!sourceDirectory.isEmpty())
        applyDynamicFolderProperties(row, sourceDirectory, filter, recurse, exclude);
    selectRow(row);
    refresh();
}

// Adds the folder to the model, then finds or makes its row. Returns null if there is no element
// to add to or no row to put the new one under.
ProjectElementItem *ProjectWindow::addFolderItem(ProjectElementItem *parent, const QString &name,
                                                 const QString &text)
{
    ProjectElement *element = parent ? parent->element() : nullptr;
    if (!element)
        return nullptr;
    ProjectElement *folder = element->projectSystem->addFolder(element, name, text);
    // The model may already have given the folder a row; a second one for the same element would
    // leave two rows claiming it.
    if (ProjectElementItem *existing = itemForElement(folder))
        return existing;
    // The row goes under the folder's actual parent in the model, which is looked up instead of
    // assuming the row passed in.
    auto *under = itemForElement(StandardProjectSystem::parentElement(folder));
    if (!under)
        return nullptr;
    auto *row = new ProjectElementItem(under, lastSiblingOf(under->firstChild()), folder);
    StandardProjectSystem::setItemOfElement(folder, row);
    row->setDropEnabled(true);
    row->setDragEnabled(true);
    // For an insertion the record holds the row and its parent, which is what undo needs to take
    // it out again; the text is for renames.
    undoList.append({under, row, QString(), ExplorerEditRecord::Insertion});
    return row;
}
