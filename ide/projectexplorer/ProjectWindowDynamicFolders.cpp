// The explorer's dynamic folders: their settings dialog, making their rows again after a change,
// excluding one file, and turning a dynamic folder back into an ordinary one.
#include "DynamicFolderEditor.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <base/core/Path.h>
#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/DynamicFolderPropertyValue.h>
#include <project/elements/ProjectElement.h>

#include <QDir>

namespace {

// Reads a dynamic folder's settings out of the project model, writes changed ones back, and
// rebuilds the folder's rows to match the new scan. Reload, exclude and property changes end in
// applyDynamicFolder(), which redefines the folder in the model first and then replaces its rows.
// Rows and elements point at each other, so rows are forgotten by the window before they are
// deleted, and new ones are registered with their elements. Turning a folder static keeps its rows
// and changes what they allow.
struct FolderSettings
{
    QString path;
    QString filter;
    bool recurse = false;
    QString exclude;
};

// Fills settings and tells whether they may be used. A null folder gives false and leaves settings
// at their defaults, so callers can pass currentElement() unchecked.
bool dynamicSettings(ProjectElement *folder, FolderSettings &settings)
{
    return folder && folder->projectSystem->getDynamicFolderSettings(folder, settings.path, settings.filter,
                                                                      settings.recurse, settings.exclude);
}

// The rows from item on and below them, made for a dynamic folder's scan, as rows of ordinary elements.
void freeRows(Q3ListViewItem *item)
{
    for (; item; item = item->nextSibling()) {
        if (ProjectElementItem *row = asRow(item); row && row->element()) {
            row->setDragEnabled(row->element()->canModify);
            row->setDropEnabled(true);
        }
        // Outside the test above, so rows without an element still have the rows below them
        // visited.
        freeRows(item->firstChild());
    }
}

} // namespace

void ProjectWindow::applyDynamicFolder(ProjectItem *folderRow, const QString &path, const QString &filter,
                                       bool recurse, const QString &exclude)
{
    ProjectElementItem *item = asRow(folderRow);
    ProjectElement *folder = item ? item->element() : nullptr;
    if (!folder)
        return;
    // The model comes first: the rows added further down are read from the folder's child
    // elements, which this call defines anew.
    folder->projectSystem->makeDynamicFolder(folder, path, filter, recurse, exclude);
    list->suspendSorting();
    // Must run while the old rows still exist, because it finds them by climbing their parent
    // pointers.
    removeRecentItems(item);
    // Deleting a child takes it out of its parent, so firstChild() moves on by itself and the loop
    // ends when none is left. Each tree is forgotten before its rows are freed, or the window
    // would keep pointers to dead rows.
    while (Q3ListViewItem *child = item->firstChild()) {
        if (auto *row = dynamic_cast<ProjectElementItem *>(child))
            forgetItemTree(row);
        delete child;
    }
    addDynamicFolderItems(this, item);
    updateItem(item, ProjectElementItem::RefreshOutputs | ProjectElementItem::RefreshProperties);
    refresh(true);
    list->resumeSorting();
}

// Walks the model's children and makes one row each for files and folders, going down into
// subfolders. Other child elements, such as configurations, get no row here.
void ProjectWindow::addDynamicFolderItems(ProjectWindow *window, ProjectElementItem *folder)
{
    ProjectElementItem *last = nullptr;
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(folder->element()); child;
         child = StandardProjectSystem::nextSiblingElement(child)) {
        if (!StandardProjectSystem::isFile(child) && !StandardProjectSystem::isFolder(child))
            continue;
        // Passing the previous row as the one to insert after keeps the rows in model order;
        // without it they would not follow the scan's order.
        last = new ProjectElementItem(folder, last, child);
        // Lets itemForElement() lead from the element back to its new row.
        StandardProjectSystem::setItemOfElement(child, last);
        last->setRenameEnabled(0, false);
        if (StandardProjectSystem::isFolder(child))
            addDynamicFolderItems(window, last);
    }
}

// Turns an absolute path into one that can move with the project, then applies it. Empty and
// relative paths pass through unchanged.
void ProjectWindow::applyDynamicFolderProperties(ProjectItem *item, const QString &path, const QString &filter,
                                                 bool recurse, const QString &exclude)
{
    ProjectElementItem *row = asRow(item);
    ProjectElement *folder = row ? row->element() : nullptr;
    if (!folder)
        return;
    QString stored = path;
    if (!path.isEmpty() && !QDir::isRelativePath(path)) {
        stored = macroRelativePath(folder, path);
        QString relative;
        ProjectElement *project = StandardProjectSystem::projectOf(folder);
        // A macro form wins if there is one. Otherwise, with the project in /w/p, /w/p/src is
        // stored as "src" and /w/p itself as ".", which keeps it distinct from an empty path. If
        // no relative path can be made, the absolute one stays.
        if (stored.isEmpty())
            stored = project && Path::relativePath(folder->projectSystem->projectDirectory(project), path, relative)
                         ? (relative.isEmpty() ? QStringLiteral(".") : relative)
                         : path;
    }
    applyDynamicFolder(item, stored, filter, recurse, exclude);
}

void ProjectWindow::dynamicFolderProperties()
{
    ProjectElement *folder = currentElement();
    if (!folder || !folder->projectSystem->isDynamicFolder(folder))
        return;
    // Declared before the editor, which holds its address, so that it is destroyed after it.
    DynamicFolderPropertyValue value(folder->projectSystem, folder->projectSystem->recurseClass, folder);
    DynamicFolderEditor editor(&value, this);
    editor.exec();
}

void ProjectWindow::reloadDynamicFolder()
{
    FolderSettings settings;
    // Applying the settings just read, unchanged, is what makes the scan run again.
    if (dynamicSettings(currentElement(), settings))
        applyDynamicFolder(currentProjectItem(), settings.path, settings.filter, settings.recurse, settings.exclude);
}

void ProjectWindow::removeDynamicFolder()
{
    ProjectElement *folder = currentElement();
    if (!folder || !StandardProjectSystem::isFolder(folder))
        return;
    folder->projectSystem->makeStaticFolder(folder, true);
    // The rows below move and take drops like those of any folder now, and lose their overlay.
    if (ProjectElementItem *row = currentProjectItem()) {
        freeRows(row->firstChild());
        ProjectElementItem::repaintTree(row);
    }
}

void ProjectWindow::excludeFileFromDynamicFolder()
{
    ProjectElementItem *row = currentProjectItem();
    if (!row || !row->element())
        return;
    // The outermost dynamic folder of the chain holds the exclude list that its scan reads.
    ProjectElementItem *outermost = nullptr;
    // Climbs until the first ancestor that is not dynamic. For static S > dynamic D > dynamic E >
    // a.c, the walk passes E and D, stops at S and leaves D as the outermost.
    for (auto *up = dynamic_cast<ProjectElementItem *>(row->parent()); up;
         up = dynamic_cast<ProjectElementItem *>(up->parent())) {
        if (!up->element() || !up->element()->projectSystem->isDynamicFolder(up->element()))
            break;
        outermost = up;
    }
    FolderSettings settings;
    if (!outermost || !dynamicSettings(outermost->element(), settings))
        return;
    // An exclude list "*.o" and the file a.c give "*.o;a.c". The name is read before the call,
    // which deletes and remakes the rows under the outermost folder, so row must not be used
    // afterwards.
    applyDynamicFolder(outermost, settings.path, settings.filter, settings.recurse,
                       settings.exclude + QLatin1Char(';') + row->element()->attribute(QStringLiteral("file_name")));
}
