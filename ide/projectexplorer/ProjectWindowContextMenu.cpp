// The explorer's context menu, made afresh for the kind of row it is asked for on.
#include "ActiveConfiguration.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <gui/actions/CorvelAction.h>
#include <gui/dialogs/PropertyEditorDelegate.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/palettes/PaletteStrip.h>
#include <gui/qtx/QTxSingleWidgetAction.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/FileType.h>
#include <settings/FileTypes.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>
#include <sourcecontrol/SourceCodeControlSystem.h>
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>

#include <QSignalBlocker>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace {

// The setting is read as text and compared with "Yes" and "No" in addPropertiesBlock, which places
// the properties block at the top or the bottom of the menu accordingly.
const char kPropertiesPosition[] = "Environment/Project Explorer/Context Menu Properties Position";
// Does double duty: it is the configuration name handed to the settings lookup and also the label
// of the submenu, so the text can't be changed for display alone.
const QString kCommon = QStringLiteral("Common");

// Entries appear in the order of the names given. A name that registeredAction has no action for
// is passed over, so a list may name actions that are not there at the moment.
void addRegistered(QMenu *menu, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (Q3Action *action = registeredAction(name))
            action->addTo(menu);
}

// The slot is connected by its text, so a misspelt or missing slot shows up as a warning at run
// time and an entry that does nothing, not as a compile error.
void addEntry(QMenu *menu, const QString &text, QObject *receiver, const char *slot, const char *icon = nullptr)
{
    QAction *entry = menu->addAction(icon ? catalogueIcon(icon) : QIcon(), text);
    QObject::connect(entry, SIGNAL(triggered()), receiver, slot);
}

void addOpenWith(QMenu *menu, const QString &text)
{
    // The Open With menu is one shared object that belongs to the main window. addMenu returns
    // that menu's own action, so setText renames it wherever it is shown, and each caller sets the
    // label it wants anew. Since addMenu takes no ownership, deleting the context menu leaves the
    // shared one alive.
    if (corvelWindow && corvelWindow->openWithMenu)
        menu->addMenu(corvelWindow->openWithMenu)->setText(text);
}

// "&Open" when opening the type edits it as text, else "&Edit" for a text type; with the run and view
// entries only where the menu offers them. Open With needs no known type.
void addFileTypeEntries(QMenu *menu, QObject *window, const Path &path, bool probe, bool runAndView)
{
    FileType *type = corvelWindow ? corvelWindow->fileTypes().findFileType(path, probe) : nullptr;
    // The bit must be set in both masks. With kind 0x5 and default actions 0x4 the result is 0x4
    // and the entry is "&Open"; with kind 0x5 and default actions 0x1 it is 0, and the next test
    // on kind alone gives "&Edit".
    if (type && (type->kind() & type->defaultActions() & 0x4))
        addEntry(menu, QStringLiteral("&Open"), window, SLOT(open()), "FileOpen");
    else if (type && (type->kind() & 0x4))
        addEntry(menu, QStringLiteral("&Edit"), window, SLOT(edit()));
    if (!runAndView)
        return;
    // Callers that pass runAndView get Open With from here and must not add it themselves; the
    // others add it on their own under the label they need.
    addOpenWith(menu, QStringLiteral("Open Wit&h"));
    if (!type)
        return;
    if (type->kind() & 0x10)
        addEntry(menu, QStringLiteral("Run"), window, SLOT(run()));
    if (type->kind() & 0x1)
        addEntry(menu, QStringLiteral("View"), window, SLOT(view()));
}

// The colour swatches that flag a file, and a clear button.
void addFlagMenu(QMenu *menu)
{
    auto *flags = new CorvelPopupMenu(menu, "ProjectFlagMenu");
    flags->setOption(true);
    auto *palette = new PaletteStrip(flags, "ProjectFlagPalette", 0, true);
    flags->addAction(new QTx::SingleWidgetAction(palette, flags));
    // The receiver is the parent of the context menu, so the menu handed in must have been created
    // with the project window as its parent, as contextMenuRequested does. A submenu passed here
    // would send the signal to the outer menu instead.
    QObject::connect(palette, SIGNAL(selected(const QString &)), menu->parent(), SLOT(setFlag(const QString &)));
    menu->addMenu(flags)->setText(QStringLiteral("Fla&g"));
}

// Looks one level up and no further: true when the direct parent is a dynamic folder. For a
// dynamic folder itself this tells a nested one from the outermost one.
bool inDynamicFolder(ProjectElement *element)
{
    ProjectElement *parent = StandardProjectSystem::parentElement(element);
    return parent && element->projectSystem->isDynamicFolder(parent);
}

} // namespace

// Climbs from the item to the nearest project row, counting the item itself. When there is none,
// the topmost row reached is returned, not null, so a caller that needs a project has to check
// what it got. A null item gives null.
ProjectItem *ProjectWindow::projectItemOf(ProjectItem *item)
{
    ProjectItem *reached = item;
    while (reached && reached->itemKind() != ProjectItem::Project) {
        auto *parent = dynamic_cast<ProjectItem *>(reached->parent());
        if (!parent)
            return reached;
        reached = parent;
    }
    return reached;
}

// With submenu set, the most used commands go straight into the menu and the rest into a "Source
// Control" submenu; without it, target and menu are the same object and everything lands in one
// flat list. Nothing is added when there is no connection or no interface.
void ProjectWindow::addSourceControlMenu(ProjectElementItem *row, QMenu *menu, bool submenu)
{
    // Done first because carriesSourceControlState, further down, decides from the row's state
    // which entries are offered.
    updateItem(row, ProjectElementItem::RefreshSourceControl);
    if (!sourceControlConnected || !sourceControlInterface)
        return;
    QMenu *target = menu;
    if (submenu) {
        addWidgetMenuItem(menu, QStringLiteral("Source Control"));
        target = new CorvelPopupMenu(menu, "ProjectSourceControlMenu");
    }
    const bool locks = sourceControlInterface->locksSupported();
    const int kind = row->itemKind();
    // These kinds of row stand for a whole subtree and get the recursive commands. They may also
    // carry a state of their own, in which case the commands for the single item follow.
    const bool tree = kind == ProjectItem::Solution || kind == ProjectItem::Project || kind == ProjectItem::Folder;
    if (tree) {
        addRegistered(menu, {"SourceControlCommitRecursive", "SourceControlUpdateRecursive"});
        addRegistered(target, {"SourceControlRevertRecursive", "SourceControlResolvedRecursive"});
        if (locks)
            addRegistered(target, {"SourceControlLockRecursive", "SourceControlUnlockRecursive"});
        addRegistered(target, {"SourceControlAddRecursive", "SourceControlRemoveRecursive"});
    }
    if (row->carriesSourceControlState()) {
        // A solution's submenu holds commands for the tree and for the solution's own file, so a
        // heading tells the two groups apart; elsewhere a separator is enough.
        if (submenu && kind == ProjectItem::Solution)
            addWidgetMenuItem(target, QStringLiteral("Solution File..."));
        else
            target->addSeparator();
        addRegistered(target, {"SourceControlCompare"});
        // For tree rows the recursive commit and update already stand in the main menu, so the
        // pair for the single item goes into the submenu. A file row has no recursive pair, and
        // its own takes that place.
        addRegistered(tree ? target : menu, {"SourceControlCommit", "SourceControlUpdate"});
        addRegistered(target, {"SourceControlRevert", "SourceControlResolved"});
        if (locks)
            addRegistered(target, {"SourceControlLock", "SourceControlUnlock"});
        addRegistered(target, {"SourceControlAdd", "SourceControlRemove"});
    }
    clearShortcuts(target);
    // The submenu is hung in last, so it stands below the commit and update entries that were put
    // directly into the menu.
    if (submenu)
        menu->addMenu(target)->setText(QStringLiteral("Source Control"));
}

// A project is asked directly. A solution answers yes at the first direct child that is a project
// with a match, and the recursion ends there because a project row does not look at its children.
// Other kinds of row, and rows without an element, answer no.
bool ProjectWindow::hasBatchConfigurations(ProjectItem *item) const
{
    auto *row = dynamic_cast<ProjectElementItem *>(item);
    ProjectElement *element = row ? row->element() : nullptr;
    if (!element)
        return false;
    if (row->itemKind() == ProjectItem::Project)
        return !element->projectSystem->matchingConfigurations(element, activeConfiguration()).isEmpty();
    if (row->itemKind() != ProjectItem::Solution)
        return false;
    for (Q3ListViewItem *child = row->firstChild(); child; child = child->nextSibling()) {
        auto *project = dynamic_cast<ProjectElementItem *>(child);
        if (project && project->itemKind() == ProjectItem::Project && hasBatchConfigurations(project))
            return true;
    }
    return false;
}

void ProjectWindow::addBatchMenu(QMenu *menu, ProjectItem *item)
{
    // Asked before the submenu is created, so no empty "Batch" entry is left behind.
    if (!hasBatchConfigurations(item))
        return;
    auto *batch = new CorvelPopupMenu(menu, "ProjectBatchMenu");
    addRegistered(batch, {"BatchBuildBuildSelection", "BatchBuildRebuildSelection", "BatchBuildCleanSelection",
                          "BatchExportBuildSelection"});
    menu->addMenu(batch)->setText(QStringLiteral("Batc&h"));
}

// Adds one entry for each favourite property that has a value in the given configuration and
// returns how many were added. Zero also covers a missing configuration element or value list, and
// addFavoritePropertyMenus relies on it to drop an empty submenu.
unsigned ProjectWindow::addFavoritePropertyMenuItems(QMenu *menu, ProjectElement *element,
                                                     const QString &configuration)
{
    ProjectElement *settings = StandardProjectSystem::findConfigurationElement(element, configuration, false);
    if (!settings)
        return 0;
    const QStringList favourites = windowSettingList("Environment/Project Explorer/Favorite Properties");
    // The list is released when the function returns. The pointers gathered in shown refer to its
    // values, so they must not be kept beyond this call.
    std::unique_ptr<PropertyValueList> values(element->projectSystem->createPropertyValueList(element, settings));
    if (!values)
        return 0;
    QList<PropertyValue *> shown;
    for (PropertyValue *value : *values) {
        const PropertyClass *property = value ? value->propertyClass() : nullptr;
        // A setting kept once for all configurations is offered under "Common" only.
        if (property && favourites.contains(property->name()) &&
            (property->isConfigurable() || configuration == kCommon))
            shown.append(value);
    }
    // The sort ignores case and is stable: properties whose descriptions differ in case alone keep
    // the order they had in the list.
    std::stable_sort(shown.begin(), shown.end(), [](PropertyValue *a, PropertyValue *b) {
        return a->propertyClass()->shortDescription().compare(b->propertyClass()->shortDescription(),
                                                               Qt::CaseInsensitive) < 0;
    });
    for (PropertyValue *value : shown) {
        const QString display = PropertyValue::displayText(value);
        const QString text = value->propertyClass()->shortDescription() + QStringLiteral(": ") + display;
        // A long line is cut in the menu; the entry's tip shows the whole value.
        const bool cut = text.size() > 42;
        // A cut line is 40 characters plus three dots, 43 in all, so a text of 42 or fewer is
        // shorter as it stands and is left whole. A text of 60 characters becomes 43.
        QAction *entry = menu->addAction(catalogueIcon("Properties"), cut ? text.left(40) + QStringLiteral("...") : text);
        // The tip holds the value without the description in front of it, and can be set just when
        // the menu is a CorvelPopupMenu.
        if (cut)
            if (auto *popup = qobject_cast<CorvelPopupMenu *>(menu))
                popup->setItemToolTip(findIdForAction(menu, entry), display);
        // The editor works on a copy of its own, as the list goes with this request.
        auto *editor = new PropertyEditorDelegate(value, entry);
        connect(entry, &QAction::triggered, editor, &PropertyEditorDelegate::editProperty);
    }
    return unsigned(shown.size());
}

// Returns the number of things added to the menu, entries and submenus alike: with the common
// folder off, three common favourites and one configuration with favourites give 4. A null element
// or the setting turned off gives 0.
unsigned ProjectWindow::addFavoritePropertyMenus(QMenu *menu, ProjectElement *element)
{
    if (!element || !windowSettingOn("Environment/Project Explorer/Context Menu Show Favorites"))
        return 0;
    const QString configuration = activeConfiguration();
    ProjectElement *solution = StandardProjectSystem::solutionOf(element);
    // Without a solution or an active configuration the list stays empty, and the common
    // properties are all that can be offered.
    QStringList names = solution && !configuration.isEmpty()
                            ? element->projectSystem->getPropertyList(solution, configuration)
                            : QStringList();
    unsigned count = 0;
    // The common properties appear in one of two forms: as the first submenu, through the same
    // loop as the configurations, or as plain entries placed above the submenus.
    if (windowSettingOn("Environment/Project Explorer/Context Menu Common Folder"))
        names.prepend(kCommon);
    else
        count = addFavoritePropertyMenuItems(menu, element, kCommon);
    for (const QString &name : names) {
        auto *submenu = new CorvelPopupMenu(menu, "ProjectFavoritesMenu");
        // The submenu is filled before it is attached, so one that stays empty can be deleted
        // without ever having shown in the menu.
        if (addFavoritePropertyMenuItems(submenu, element, name) == 0) {
            delete submenu;
            continue;
        }
        QAction *entry = menu->addMenu(submenu);
        entry->setText(name);
        entry->setIcon(catalogueIcon("Configure"));
        ++count;
    }
    return count;
}

// The returned menu is where the project and file cases put their bottom properties block; on null
// they fall back to the menu they were filling. This implementation adds nothing and hands the
// same menu back.
QMenu *ProjectWindow::extendContextMenu(QMenu *menu, ProjectItem *, const QString &)
{
    return menu;
}

void ProjectWindow::contextMenuRequested(Q3ListViewItem *item, const QPoint &pos, int column)
{
    if (!item)
        return;
    // The selection has to come first: the row is then read from the list's current item, and the
    // slots behind the entries are not told which row was clicked.
    list->setSelected(item, true);
    auto *row = dynamic_cast<ProjectElementItem *>(list->currentItem());
    if (!row)
        return;
    // The source-control column has a menu of its own, the source-control entries alone.
    if (column == 3) {
        auto *menu = new CorvelPopupMenu(this, "ProjectSourceControlColumnMenu");
        addSourceControlMenu(row, menu, false);
        clearShortcuts(menu);
        // The menu stays empty when source control is not connected, for instance, and then
        // nothing pops up.
        if (!menu->actions().isEmpty())
            execMenuForId(menu, pos);
        delete menu;
        return;
    }
    auto *menu = new CorvelPopupMenu(this, "ProjectExplorerContextMenu");
    fillContextMenu(menu, row);
    clearShortcuts(menu);
    // Some rows add no entries, such as a folder or file row without an element, and for those no
    // menu is shown.
    const QList<QAction *> entries = menu->actions();
    if (!entries.isEmpty()) {
        // Qt places the menu so that the given action lies at the click position. In the solution,
        // project, folder and file menus the first entry is a heading, so the second is used; a
        // menu with a single entry is placed without one.
        menu->popup(pos, entries.size() >= 2 ? entries.at(1) : nullptr);
        menu->exec();
    }
    // exec returns once the menu has closed, so it can be deleted here, and the submenus created
    // as its children go with it.
    delete menu;
}

// Called twice for a row, once at each end of the menu, and the setting lets at most one call
// through: "Yes" matches the call at the top, "No" the one at the bottom. With another text the
// menu has no properties block at all.
void ProjectWindow::addPropertiesBlock(QMenu *menu, ProjectElementItem *row, bool atTop)
{
    const QString position = windowSettingText(kPropertiesPosition);
    if (position != QLatin1String(atTop ? "Yes" : "No"))
        return;
    QString heading;
    switch (row->itemKind()) {
    case ProjectItem::Solution:
        heading = atTop ? QStringLiteral("Solution Properties") : QStringLiteral("Properties");
        break;
    case ProjectItem::Project:
        heading = QStringLiteral("Project Properties");
        break;
    case ProjectItem::Folder:
        heading = QStringLiteral("Folder Properties");
        break;
    default:
        heading = QStringLiteral("File Properties");
    }
    addWidgetMenuItem(menu, heading);
    // At the top ViewProperties comes directly under the heading; at the bottom it follows the
    // favourites and closes the block.
    if (atTop)
        addRegistered(menu, {"ViewProperties"});
    ProjectElement *element = row->element();
    // What a dynamic folder shows has no settings of its own to offer.
    const bool dynamic = element && (element->projectSystem->isDynamicFolder(element) || inDynamicFolder(element));
    if (!dynamic)
        addFavoritePropertyMenus(menu, element);
    if (!atTop)
        addRegistered(menu, {"ViewProperties"});
}

// Each case builds the whole menu for one kind of row, and the order of the calls is the order on
// screen. The menu must have the project window as its parent, because addFlagMenu connects to it.
// A case that returns without adding anything leads to no menu being shown.
void ProjectWindow::fillContextMenu(CorvelPopupMenu *menu, ProjectElementItem *row)
{
    ProjectElement *element = row->element();
    // A row without an element falls back on the window's project system, so system can be used in
    // the cases that do not insist on an element.
    StandardProjectSystem *system = element ? element->projectSystem : projectSystem();
    const QString configuration = activeConfiguration();
    auto excludeToggle = [&](ProjectElement *target) {
        if (!excludeFromBuildAction)
            return;
        {
            // Setting the check mark would otherwise send the action's signals, and merely opening
            // the menu could then act as if the user had toggled it. The inner block ends the
            // blocking before the action is added to the menu.
            const QSignalBlocker blocker(excludeFromBuildAction);
            excludeFromBuildAction->setOn(system->isExcludedFromBuild(target, configuration));
        }
        excludeFromBuildAction->addTo(menu);
    };
    switch (row->itemKind()) {
    case ProjectItem::FilePath:
        // With the last argument false the function stops after Open or Edit, so the Open With
        // entry added next does not appear twice.
        addFileTypeEntries(menu, this, row->filePath(), true, false);
        addOpenWith(menu, QStringLiteral("Open &With"));
        addEntry(menu, QStringLiteral("Copy Full Path"), this, SLOT(copyFullPath()));
        addEntry(menu, QStringLiteral("Select in File &Explorer"), this, SLOT(openInExplorer()), "Locate");
        extendContextMenu(menu, row, configuration);
        return;
    case ProjectItem::Property: {
        const int type = row->propertyClass() ? row->propertyClass()->type() : -1;
        if (type == PropertyType::FileName || type == PropertyType::ProjFileName) {
            addEntry(menu, QStringLiteral("&Open"), this, SLOT(openFileFromProperty()), "FileOpen");
            if (namesInstalledFile(row->propertyValueText()))
                addEntry(menu, QStringLiteral("&Import"), this, SLOT(importFileFromProperty()));
            menu->addSeparator();
        }
        addEntry(menu, QStringLiteral("&Edit..."), this, SLOT(editProperty()));
        addEntry(menu, QStringLiteral("Remo&ve"), this, SLOT(del()), "ActionDelete");
        menu->addSeparator();
        // The same slot serves both directions; the label tells which way the toggle will go.
        addEntry(menu, row->isFavoriteProperty() ? QStringLiteral("Forget &Favorite") : QStringLiteral("Make &Favorite"),
                 this, SLOT(toggleFavorite()), "Favorites");
        return;
    }
    case ProjectItem::PropertiesGroup:
        // The group row stands for the properties of the row above it, so the favourites are taken
        // from the parent's element.
        if (auto *parent = dynamic_cast<ProjectElementItem *>(row->parent()))
            addFavoritePropertyMenus(menu, parent->element());
        return;
    case ProjectItem::ConfigurationGroup:
        addEntry(menu, QStringLiteral("Remo&ve"), this, SLOT(del()), "ActionDelete");
        addRegistered(menu, {"ViewProperties"});
        return;
    case ProjectItem::Solution:
        addPropertiesBlock(menu, row, true);
        addWidgetMenuItem(menu, QStringLiteral("Build"));
        addRegistered(menu, {"BuildBuildSelection", "BuildRebuildSelection", "BuildCleanSelection",
                          "ExportBuildSelection", "ExportCompilationDatabaseSelection"});
        addBatchMenu(menu, row);
        addRegistered(menu, {"ViewProjectConfigurations"});
        addWidgetMenuItem(menu, QStringLiteral("Solution"));
        addRegistered(menu, {"ProjectAddNewProject", "ProjectAddLinkToSolution", "EditSolutionAsText", "SaveSolutionAs",
                          "PackageSolution"});
        addEntry(menu, QStringLiteral("Select in File &Explorer"), this, SLOT(openInExplorer()), "Locate");
        addSourceControlMenu(row, menu, true);
        extendContextMenu(menu, row, configuration);
        addWidgetMenuItem(menu, QStringLiteral("Item"));
        addOpenWith(menu, QStringLiteral("Open &With (Recursive)"));
        addRegistered(menu, {"EditPaste"});
        // Removal is offered for a linked solution and left out for other solution rows.
        if (StandardProjectSystem::isLinkedSolution(element))
            addRegistered(menu, {"EditRemove"});
        addRegistered(menu, {"EditRename"});
        addPropertiesBlock(menu, row, false);
        return;
    case ProjectItem::Project: {
        addPropertiesBlock(menu, row, true);
        addWidgetMenuItem(menu, QStringLiteral("Build"));
        addRegistered(menu, {"BuildBuildSelection", "BuildRebuildSelection", "BuildCleanSelection",
                          "ExportBuildSelection", "ExportMakefileSelection", "ExportCompilationDatabaseSelection",
                          "AnalyzeSelection"});
        const QString dependencies =
            element ? system->namedPropertyValue(element, "project_dependencies", configuration) : QString();
        // With no dependencies an "Only" build would have nothing to leave out, so just the link
        // entry is added. Otherwise a "Project Only" submenu takes the four variants, and the link
        // entry moves in there with them.
        if (dependencies.isEmpty()) {
            addRegistered(menu, {"BuildLink"});
        } else {
            auto *only = new CorvelPopupMenu(menu, "ProjectOnlyMenu");
            addRegistered(only, {"BuildBuildSelectionOnly", "BuildRebuildSelectionOnly", "BuildCleanSelectionOnly",
                              "ExportBuildSelectionOnly"});
            only->addSeparator();
            addRegistered(only, {"BuildLink"});
            menu->addMenu(only)->setText(QStringLiteral("Project Only"));
        }
        addBatchMenu(menu, row);
        addRegistered(menu, {"ViewProjectConfigurations"});
        addWidgetMenuItem(menu, QStringLiteral("Project"));
        // The project that is already active has no use for being made active again.
        if (row != activeItem)
            addRegistered(menu, {"ProjectSetActiveProject"});
        addRegistered(menu, {"ProjectAddNewFileToSelection", "ProjectAddExistingFileToSelection", "ProjectNewFolder",
                          "EditSolutionAsText", "ImportPackageFiles"});
        if (element && system->isExecutableProject(element, configuration)) {
            auto *debug = new CorvelPopupMenu(menu, "ProjectDebugMenu");
            addRegistered(debug, {"DebugStart", "DebugStepIntoSelected", "DebugReset", "DebugExecute", "DebugAttach",
                               "DebugVerify"});
            menu->addMenu(debug)->setText(QStringLiteral("Debug"));
        }
        addRegistered(menu, {"ViewProjectDependencies"});
        addSourceControlMenu(row, menu, true);
        addWidgetMenuItem(menu, QStringLiteral("Item"));
        addOpenWith(menu, QStringLiteral("Open &With (Recursive)"));
        // For a project with a CMakeLists path the CMake entries stand in place of cut, copy,
        // paste, remove and rename. If cmakePrefix lacks the section start, opening the file in
        // the editor is the one entry offered.
        if (row->hasCMakeListsPath()) {
            addEntry(menu, QStringLiteral("Open CMakeLists.txt in Editor"), this, SLOT(editCMakeLists()), "CMake");
            if (cmakePrefix.contains(cmakeStartSection)) {
                addEntry(menu, QStringLiteral("Add New File To CMakeLists.txt"), this, SLOT(addNewFileToCMakeLists()),
                         "FileNew");
                addEntry(menu, QStringLiteral("Add Existing File To CMakeLists.txt"), this,
                         SLOT(addExistingFileToCMakeLists()), "FileOpen");
                menu->addSeparator();
                addEntry(menu, QStringLiteral("Edit Compile Options In CMakeLists.txt"), this,
                         SLOT(editCMakeListsOptions()));
            }
        } else {
            addRegistered(menu, {"EditCut", "EditCopy", "EditPaste", "EditRemove", "EditRename"});
        }
        // The bottom block goes into the menu that the extension hands back, so that it comes
        // after whatever the extension added there.
        QMenu *extended = extendContextMenu(menu, row, configuration);
        addPropertiesBlock(extended ? extended : menu, row, false);
        return;
    }
    case ProjectItem::Folder: {
        // The calls below need the element, so the check has to stay ahead of them.
        if (!element)
            return;
        const bool dynamic = system->isDynamicFolder(element);
        const bool inProject = StandardProjectSystem::projectOf(element) != nullptr;
        const bool editable = StandardProjectSystem::isEditable(element);
        addPropertiesBlock(menu, row, true);
        addWidgetMenuItem(menu, QStringLiteral("Build"));
        if (inProject)
            addRegistered(menu, {"BuildCompile", "AnalyzeSelection"});
        if (dynamic) {
            // Setup, synchronizing and converting belong to the outermost dynamic folder. One
            // nested directly in another skips that section and goes on to the source-control
            // entries.
            if (!inDynamicFolder(element)) {
                addWidgetMenuItem(menu, QStringLiteral("Dynamic Folder"));
                if (inProject && editable)
                    excludeToggle(element);
                addEntry(menu, QStringLiteral("Setup..."), this, SLOT(dynamicFolderProperties()));
                addEntry(menu, QStringLiteral("&Synchronize with Disk"), this, SLOT(reloadDynamicFolder()));
                addEntry(menu, QStringLiteral("&Convert to Regular Folder"), this, SLOT(removeDynamicFolder()));
                addRegistered(menu, {"EditRemove", "ImportDynamicFolder"});
            }
            addSourceControlMenu(row, menu, true);
        } else {
            addWidgetMenuItem(menu, QStringLiteral("Folder"));
            // The exclude toggle needs both a project around the folder and a solution that can be
            // changed.
            if (inProject && editable)
                excludeToggle(element);
            addRegistered(menu, {"ProjectAddNewFileToSelection", "ProjectAddExistingFileToSelection", "ProjectNewFolder"});
            if (inProject && editable) {
                // One file outside the project is enough to offer the copy, and the break keeps
                // the entry from being added again: if the second and fourth of five files are not
                // local, the loop stops at the second.
                for (ProjectElement *file : StandardProjectSystem::fileElements(element)) {
                    if (!isLocalFile(file, configuration)) {
                        addRegistered(menu, {"CopyFileToProject"});
                        break;
                    }
                }
            }
            addSourceControlMenu(row, menu, true);
            addWidgetMenuItem(menu, QStringLiteral("Item"));
            addOpenWith(menu, QStringLiteral("Open &With (Recursive)"));
            addRegistered(menu, {"EditCut", "EditCopy", "EditPaste", "EditRemove", "EditRename"});
        }
        addPropertiesBlock(menu, row, false);
        // The row is recognised by the text it shows. The test for an empty name keeps an unset
        // dtsFolder from matching a row whose text is blank.
        if (!dtsFolder.isEmpty() && row->text(0) == dtsFolder) {
            menu->addSeparator();
            addRegistered(menu, {"OpenDeviceTreeDialog"});
        }
        return;
    }
    case ProjectItem::File: {
        if (!element)
            return;
        const bool dynamic = inDynamicFolder(element);
        const bool editable = StandardProjectSystem::isEditable(element);
        addPropertiesBlock(menu, row, true);
        // Compiling is tested first, so a file that can be both compiled and analysed gets one
        // "Build" heading with the fuller list. A file that can be neither gets no such heading.
        if (system->isCompiledFile(element, configuration)) {
            addWidgetMenuItem(menu, QStringLiteral("Build"));
            addRegistered(menu, {"BuildCompile", "ExportBuildSelection", "AnalyzeSelection"});
        } else if (system->isAnalyzableFile(element, configuration)) {
            addWidgetMenuItem(menu, QStringLiteral("Build"));
            addRegistered(menu, {"AnalyzeSelection"});
        }
        addWidgetMenuItem(menu, QStringLiteral("File"));
        // A file in a dynamic folder is left out through the folder and has no build toggle. Any
        // other file has the toggle as long as the solution can be changed, and the copy entry too
        // if it is not local.
        if (dynamic) {
            addEntry(menu, QStringLiteral("Exclude File From Dynamic Folder"), this,
                     SLOT(excludeFileFromDynamicFolder()));
        } else if (editable) {
            excludeToggle(element);
            if (!isLocalFile(element, configuration))
                addRegistered(menu, {"CopyFileToProject"});
        }
        addEntry(menu, QStringLiteral("Copy Full Path"), this, SLOT(copyFullPath()));
        addEntry(menu, QStringLiteral("Select in File &Explorer"), this, SLOT(openInExplorer()), "Locate");
        addFlagMenu(menu);
        addSourceControlMenu(row, menu, true);
        addWidgetMenuItem(menu, QStringLiteral("Item"));
        // The last argument brings in Open With, Run and View as well, so this case makes no
        // addOpenWith call of its own.
        addFileTypeEntries(menu, this, row->filePath(), false, true);
        // projectItemOf may hand back a row that is not a project, hence the cast and the test for
        // a CMakeLists path. In a project that has one, cut, copy and remove are left out even if
        // the file is not listed there; removing it from the list is offered when it is.
        if (auto *project = dynamic_cast<ProjectElementItem *>(projectItemOf(row));
            project && project->hasCMakeListsPath()) {
            if (isListedInCMakeLists(row))
                addEntry(menu, QStringLiteral("Remove File From CMakeLists.txt"), this,
                         SLOT(removeFileFromCMakeLists()), "ActionDelete");
        } else if (!dynamic) {
            addRegistered(menu, {"EditCut", "EditCopy", "EditRemove"});
        }
        QMenu *extended = extendContextMenu(menu, currentProjectItem(), configuration);
        // As in the project case, a null result from the extension means the block goes into the
        // original menu.
        addPropertiesBlock(extended ? extended : menu, row, false);
        return;
    }
    default:
        return;
    }
}
