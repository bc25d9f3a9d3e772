// The project explorer's own commands, its build drop-down and its tool strip.
#include "ProjectWindow.h"

#include <gui/actions/CorvelAction.h>
#include <gui/actions/DropdownAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/frames/WidgetStrip.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

namespace {

// The build commands of the drop-down, groups ending in a null.
const char *const kBuildMenu[] = {
    "BuildCompile", nullptr,
    "BuildBuildProject", "BuildRebuildProject", "BuildCleanProject", nullptr,
    "BuildBuildSolution", "BuildRebuildSolution", "BuildCleanSolution", nullptr,
    "BuildBatchBuildProject", "BuildBatchRebuildProject", "BuildBatchCleanProject", nullptr,
    "BuildBatchBuildSolution", "BuildBatchRebuildSolution", "BuildBatchCleanSolution",
};

// One row for each command that createActions builds in its loop, so a plain new command needs a
// row here and no further code. The name is also the key by which createActions picks out the few
// commands that need extra wiring.
struct ExplorerAction
{
    const char *name;
    // True makes the action a child of the window's parent widget, false a child of the explorer
    // itself. QObject ownership follows, so the action is deleted together with that owner.
    bool inMainWindow;
    const char *icon;
    // The rows that toggle pair with toggled(bool), so their slot receives the new state; the
    // others use activated(), which carries no state.
    bool toggle;
    // Signal and slot are the strings that SIGNAL and SLOT produce. Qt matches them at run time,
    // so a misspelt one still compiles and shows up only as a failed connection.
    const char *signal;
    // Null leaves the generic connection out. The two rows without a slot, collapse all and expand
    // all, are connected to the list view by name in createActions.
    const char *slot;
};

const ExplorerAction kActions[] = {
    {"CopyFileToProject", true, nullptr, false, SIGNAL(activated()), SLOT(copyFileLocally())},
    {"ImportPackageFiles", true, nullptr, false, SIGNAL(activated()), SLOT(importPackageFiles())},
    {"ImportDynamicFolder", true, nullptr, false, SIGNAL(activated()), SLOT(importDynamicFolder())},
    {"EditSolutionAsText", true, "FileTypeProject", false, SIGNAL(activated()), SLOT(editProjectFileAsText())},
    {"SaveSolutionAs", true, nullptr, false, SIGNAL(activated()), SLOT(saveProjectFileAs())},
    {"PackageSolution", true, nullptr, false, SIGNAL(activated()), SLOT(packageSolution())},
    {"ProjectExplorerNextProperty", false, "NextLocation", false, SIGNAL(activated()), SLOT(nextProperty())},
    {"ProjectExplorerPreviousProperty", false, "PreviousLocation", false, SIGNAL(activated()),
     SLOT(previousProperty())},
    {"ProjectExplorerCollapseSolutions", false, "Collapse", false, SIGNAL(activated()), SLOT(collapseToSolutions())},
    {"ProjectExplorerCollapseProjects", false, "Collapse", false, SIGNAL(activated()), SLOT(collapseToProjects())},
    {"ProjectExplorerCollapseFolders", false, "Collapse", false, SIGNAL(activated()), SLOT(collapseToFolders())},
    {"ProjectExplorerCollapseFiles", false, "Collapse", false, SIGNAL(activated()), SLOT(collapseToFiles())},
    {"ProjectExplorerCollapseAll", false, "Collapse", false, SIGNAL(activated()), nullptr},
    {"ProjectExplorerExpandAll", false, "Expand", false, SIGNAL(activated()), nullptr},
    {"ProjectExplorerExcludeFromBuild", true, nullptr, true, SIGNAL(toggled(bool)), SLOT(excludeFromBuild(bool))},
    {"ToggleProjectNameFilter", true, "Filter", true, SIGNAL(toggled(bool)), SLOT(nameFilterToggled(bool))},
    {"ToggleProjectSourceControlFilter", true, "SourceControlStatePending", true, SIGNAL(toggled(bool)),
     SLOT(sourceControlFilterToggled(bool))},
    {"OpenDeviceTreeDialog", true, "DeviceTree", false, SIGNAL(activated()), SLOT(editDTSFile())},
};

} // namespace

// The list view must exist before this runs, since it is dereferenced for the connections and
// becomes the strip's focus proxy.
void ProjectWindow::createActions()
{
    buildMenu = new CorvelPopupMenu(this, "ProjectExplorerBuildMenu");
    // A null entry becomes a separator, and a name with no registered action is skipped while its
    // group's separator stays. The last group has no closing null, so the menu does not end in a
    // separator.
    for (const char *name : kBuildMenu) {
        if (!name)
            buildMenu->addSeparator();
        else if (Q3Action *action = registeredAction(name))
            action->addTo(buildMenu);
    }
    // The menu's entries are the global build commands: their keys are cleared each time it is
    // shown and given back when it closes, else F7 and Ctrl+F7 would be gone for good.
    buildMenu->setShowShortcuts(false);
    // The button borrows its text, icon and status tip from the registered build command. If that
    // command is missing the button is still created, with empty texts.
    Q3Action *build = registeredAction("BuildBuildProject");
    buildAction = new DropdownAction(build ? build->text() : QString(), build ? build->iconSet() : QIcon(),
                                     build ? build->menuText() : QString(), QKeySequence(), this, buildMenu,
                                     "ProjectExplorerBuildAction");
    if (build)
        buildAction->setStatusTip(build->statusTip());
    // A click on the button goes straight to the main window; the registered command only lent its
    // looks.
    if (corvelWindow)
        connect(buildAction, &Q3Action::activated, corvelWindow, &CorvelWindow::buildActiveProject);

    // Without a parent the explorer stands in, and then both kinds of row get the same owner.
    QWidget *scope = parentWidget() ? parentWidget() : this;
    for (const ExplorerAction &each : kActions) {
        QObject *owner = each.inMainWindow ? static_cast<QObject *>(scope) : this;
        // The icon stays null both for a row that names none and for a name the catalogue does not
        // find; either way the constructor without an icon is used.
        const QIcon *icon = each.icon ? iconPixmap(QLatin1String(each.icon)) : nullptr;
        auto *action = icon ? new CorvelAction(*icon, owner, each.name, each.toggle)
                            : new CorvelAction(owner, each.name, each.toggle);
        if (each.slot)
            connect(action, each.signal, this, each.slot);
        // These names must match the table exactly: a row renamed there alone would leave its
        // member unset, or its list command unconnected, without any error.
        if (qstrcmp(each.name, "ProjectExplorerExcludeFromBuild") == 0)
            excludeFromBuildAction = action;
        else if (qstrcmp(each.name, "ToggleProjectSourceControlFilter") == 0)
            (sourceControlFilterAction = action)->setEnabled(false);
        else if (qstrcmp(each.name, "ToggleProjectNameFilter") == 0)
            nameFilterAction = action;
        else if (qstrcmp(each.name, "ProjectExplorerCollapseAll") == 0)
            connect(action, &Q3Action::activated, list, &CorvelListView::collapseAll);
        else if (qstrcmp(each.name, "ProjectExplorerExpandAll") == 0)
            connect(action, &Q3Action::activated, list, &CorvelListView::expandAll);
    }
    // Not in the GUI definition: only rewritten build inputs activate it.
    auto *runCMake = new CorvelAction(QStringLiteral("Run CMake"), QStringLiteral("Run &CMake"), QKeySequence(), scope,
                                      "RunCMakeDialog", false);
    // writeCMakeLists activates this action by its name, "RunCMakeDialog", after a successful
    // rewrite, and so control arrives in runCMake.
    connect(runCMake, &Q3Action::activated, this, &ProjectWindow::runCMake);
    GUIBuilder::populate(dockToolbar(), QStringLiteral("ProjectWindowStrip"));
    // Focus given to the strip lands in the list, so the keyboard keeps working on the rows.
    dockToolbar()->setFocusProxy(list);

    connect(list, &Q3ListView::returnPressed, this, &ProjectWindow::returnPressed);
    // The signal is overloaded, so qOverload has to choose the signature; a bare member pointer
    // would not compile.
    connect(list, qOverload<Q3ListViewItem *>(&Q3ListView::doubleClicked), this, &ProjectWindow::doubleClicked);
    connect(list, &Q3ListView::contextMenuRequested, this, &ProjectWindow::contextMenuRequested);
    connect(list, qOverload<Q3ListViewItem *, int>(&Q3ListView::itemRenamed), this, &ProjectWindow::itemRenamed);
    if (Q3Action *newFolder = registeredAction("ProjectNewFolder"))
        connect(newFolder, &Q3Action::activated, this, &ProjectWindow::newFolderClicked);
}
