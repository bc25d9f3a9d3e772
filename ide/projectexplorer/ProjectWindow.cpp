/*
 * Fills the explorer's tree with rows for the elements of the open solution and keeps them in step
 * with the model, the settings, the editors and source control. Pending work on outputs,
 * properties and source-control state is flagged on a row and queued, and a timer lets refreshNext
 * work through two queues in short slices. An element and its row refer to each other, so rows
 * have to be cleared while their elements still exist. refresh() brings the properties window, the
 * commands and the main window's context in line with the current row.
 */
#include "ActiveConfiguration.h"
#include "ExplorerColumnFit.h"
#include "ProjectWindow.h"
#include "ProjectElementItem.h"
#include "ProjectListView.h"
#include "ExplorerHelpers.h"
#include "SourceControlStatusClasses.h"

#include <base/core/Path.h>
#include <gui/actions/DropdownAction.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/ListServices.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include "CorvelProjectLoadProgress.h"
#include "SolutionFileReader.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <properties/PropertiesWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <build/log/BuildLog.h>
#include <sourcecontrol/PendingChangesWindow.h>
#include <sourcecontrol/SourceCodeControlSystem.h>
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>
#include <sourcecontrol/SourceControl.h>
#include <project/solution/ProjectLoadProgressInterface.h>

#include <QBoxLayout>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

// Set as the last step of the constructor. As a QPointer it becomes null by itself when the window
// is destroyed, so code elsewhere can test it.
QPointer<ProjectWindow> projectWindow;

namespace {

const QString kNoProject = QStringLiteral("No project");
const int kOverlayFlags = 3873;
const QString kOutputFiles = QStringLiteral("Output Files");
const QString kSessionKey = QStringLiteral("Project");
const char kReadOnlyHandling[] = "Environment/Project Explorer/Statistics Read-Only Data Handling";
const char kStatisticsDisplay[] = "Environment/Project Explorer/Statistics Display";
const char kSourceControlColumn[] = "Environment/Project Explorer/Show Source Control Column";
const int kProviderWaitMilliseconds = 100;

// One of a dynamic folder's directories is taken relative to the project.
bool isRelativeToProject(const QString &directories)
{
    // One relative entry is enough: "src;;/opt/gen" gives true because of "src", and the empty
    // entry is skipped. An empty list gives false.
    for (const QString &directory : directories.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (QFileInfo(directory).isRelative())
            return true;
    return false;
}

// Build actions that make an output of their own: compiles and staging.
bool isBuiltAction(int action)
{
    return StandardProjectSystem::isCompileAction(action) || action == StandardProjectSystem::Stage;
}

} // namespace

ProjectWindow::ProjectWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                             const char *name, Qt::WindowFlags options)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, options), list(new ProjectListView(this, "ProjectWindow")),
      refreshTimer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Project Explorer"));
    createActions();
    createFilterBar();
    setUpColumns();
    contentLayout()->addWidget(list, 100);
    // Focus given to the dock window goes on to the tree, so that the keyboard works on the rows.
    setFocusProxy(list);
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        connect(settings, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { ProjectWindow::settingChanged(key); });
    sourceControlStatusClasses();
    // Replays these settings once so that the columns start out as the settings ask. It has to
    // follow setUpColumns, because settingChanged works on columns 1 to 3 and on columnFit.
    for (const char *key : {kReadOnlyHandling, kStatisticsDisplay, kSourceControlColumn})
        settingChanged(QLatin1String(key));
    // The badges these settings govern are drawn with the rows.
    for (const char *key : {"Environment/Project Explorer/Count Files", "Environment/Project Explorer/Count Projects",
                            "Environment/Project Explorer/Show Modified Properties"})
        if (EnvironmentPropertyValue *setting = environmentSetting(QLatin1String(key)))
            connect(setting, &EnvironmentPropertyValue::changed, this, &ProjectWindow::repaintAll);
    refreshTimer->setSingleShot(true);
    connect(refreshTimer, &QTimer::timeout, this, &ProjectWindow::refreshNext);
    connect(list, SIGNAL(selectionChanged(Q3ListViewItem *)), this, SLOT(currentChanged(Q3ListViewItem *)));
    // Only an explorer made directly below the main window is registered for the session and told
    // of saved files.
    if (corvelWindow && parent == corvelWindow) {
        corvelWindow->sessionObjects.insert(kSessionKey, this);
        connect(corvelWindow, &CorvelWindow::fileSaved, this, &ProjectWindow::fileSaved);
    }
    projectWindow = this;
}

ProjectWindow::ProjectWindow(QWidget *parent)
    : ProjectWindow(QStringLiteral("&Project Explorer"), catalogueIcon("Collapse"), "ProjectExplorerWindow", parent,
                    "$ide_project_explorer")
{
}

ProjectWindow::~ProjectWindow()
{
    // While the main window goes, its model may have gone before the explorer: its elements are
    // not touched then.
    if (corvelWindow) {
        // The entry is removed only if it is this window's own, so that another explorer
        // registered under the same key stays registered.
        if (corvelWindow->sessionObjects.value(kSessionKey) == this)
            corvelWindow->sessionObjects.remove(kSessionKey);
        clearRows();
    }
    // The rows leave the queues while the window is still whole.
    delete list;
}

QString ProjectWindow::defaultDockSite(const QString &perspective)
{
    return perspective == QLatin1String("Standard") || perspective == QLatin1String("Properties")
               ? QStringLiteral("^DockRightTop")
               : QStringLiteral("DockRightTop");
}

// Gives a system only while it has a solution, so one null test in a caller covers no main window,
// no project system and no open solution. closeSolution asks the main window instead.
StandardProjectSystem *ProjectWindow::projectSystem() const
{
    StandardProjectSystem *system = corvelWindow ? corvelWindow->projectSystem() : nullptr;
    return system && system->solution ? system : nullptr;
}

void ProjectWindow::setUpColumns()
{
    // Drops the column the list's constructor made, so that the names added below start at column
    // 0.
    list->removeColumn(0);
    list->setTreeStepSize(list->treeStepSize() + 2);
    list->setSelectionMode(Q3ListView::Single);
    list->setShowSortIndicator(false);
    list->setSorting(0, true);
    list->setItemMargin(1);
    list->setOverlayText(kNoProject, kOverlayFlags, -1);
    list->setAcceptDrops(true);
    list->setStyleFlags(CorvelListView::VerticalGrid | 0x200);
    // The order fixes the column numbers used in settingChanged: 0 for names, 1 for code, 2 for
    // data and 3 for the source-control state, whose header shows an icon instead of a title.
    for (const char *title : {"Project Items", "=Code", "=Data", ""})
        list->addColumn(QLatin1String(title));
    for (int column = 1; column <= 3; ++column)
        list->setColumnAlignment(column, Qt::AlignRight);
    list->header()->model()->setHeaderData(3, Qt::Horizontal, catalogueIcon("SourceControlStateClean"),
                                           Qt::DecorationRole);
    list->header()->setClickEnabled(true);
    // Column 0 stretches over what the other columns leave, and keeps what its names need.
    columnFit = new ExplorerColumnFit(list);
    // The list's constructor hid the header. settingChanged hides it again while neither the
    // statistics nor the source-control column is on.
    list->header()->show();
}

// Flags and queues the output work only. The rows themselves are rebuilt later by refreshNext, so
// calling this for a large solution returns soon.
void ProjectWindow::markSolutionTree()
{
    if (StandardProjectSystem *system = projectSystem())
        markElementTree(system->solution, true);
}

void ProjectWindow::settingChanged(const QString &key)
{
    const QString prefix = QStringLiteral("Environment/Project Explorer/");
    // For "Environment/Project Explorer/Favorite Properties" the name is "Favorite Properties". A
    // key outside the explorer's prefix leaves it empty, so it matches no branch and only the
    // header check at the end runs.
    const QString name = key.startsWith(prefix) ? key.mid(prefix.size()) : QString();
    if (name == QLatin1String("Properties Display") || name == QLatin1String("Common Properties Display")) {
        forEachItem([this](ProjectElementItem *row) {
            if (row->element()) {
                updateItemFlags(row, ProjectElementItem::RefreshProperties);
                row->repaint();
            }
        });
    } else if (key == QLatin1String(kReadOnlyHandling)) {
        const bool asCode = windowSettingOn(kReadOnlyHandling);
        // The column whose figure includes the read-only data carries "+RO". The two titles are
        // set together, so the mark stands on one of them at a time.
        list->setColumnText(1, asCode ? QStringLiteral("=Code+RO") : QStringLiteral("=Code"));
        list->setColumnText(2, asCode ? QStringLiteral("=Data") : QStringLiteral("=Data+RO"));
        markSolutionTree();
    } else if (key == QLatin1String(kStatisticsDisplay)) {
        const bool shown = windowSettingOn(kStatisticsDisplay);
        for (int column = 1; column <= 2; ++column) {
            // Maximum lets a column grow with its contents from 60 pixels on, while Manual keeps
            // it at 0. Resizing is switched off with it, or the user could drag the hidden column
            // open.
            list->setColumnWidthMode(column, shown ? Q3ListView::Maximum : Q3ListView::Manual);
            list->setColumnWidth(column, shown ? 60 : 0);
            list->header()->setResizeEnabled(shown, column);
        }
        if (shown) {
            // Rows may hold zeros kept while the statistics were off. Unless they are invalidated,
            // these would pass for computed figures and stay in the columns.
            forEachItem([](ProjectElementItem *row) { row->invalidateStatistics(); });
            markSolutionTree();
        }
        columnFit->fit();
    } else if (name == QLatin1String("Dependencies Display") || name == QLatin1String("Show Output Files")) {
        markSolutionTree();
    } else if (name == QLatin1String("Show Source Control Annotation") ||
               name == QLatin1String("Show Non-Local Overlay") || name == QLatin1String("Show Dynamic Overlay")) {
        forEachItem([](ProjectElementItem *row) { row->repaint(); });
    } else if (key == QLatin1String(kSourceControlColumn)) {
        list->setColumnWidthMode(3, Q3ListView::Manual);
        list->setColumnWidth(3, windowSettingOn(kSourceControlColumn) ? 40 : 0);
        list->triggerUpdate();
        columnFit->fit();
    } else if (name == QLatin1String("Favorite Properties")) {
        forEachItem([](ProjectElementItem *row) {
            // The existing property rows only change their sort rank, -3 for a favourite and -2
            // for the others, so no property row has to be made again.
            if (row->itemKind() == ProjectItem::Property)
                row->setSortRank(row->isFavoriteProperty() ? -3 : -2);
        });
        refresh(true);
    }
    // Either column alone needs the header. The comparison uses isVisibleTo(list) because
    // isVisible() would be false as long as the window itself is not shown, as during
    // construction, and the header would then be taken for hidden.
    const bool header = windowSettingOn(kStatisticsDisplay) || windowSettingOn(kSourceControlColumn);
    if (header != list->header()->isVisibleTo(list)) {
        list->header()->setVisible(header);
        list->triggerUpdate();
    }
}

// Visits rows in closed branches too. List items that are not explorer rows are passed over.
template <typename Visit> void ProjectWindow::forEachItem(Visit visit) const
{
    for (Q3ListViewItemIterator it(list); *it; ++it)
        if (ProjectElementItem *row = asRow(*it))
            visit(row);
}

// Rows --------------------------------------------------------------------------------------------------

ProjectElementItem *ProjectWindow::currentItem() const
{
    return asRow(list->currentItem());
}

// Gives null on a property or configuration row, as those stand for a value and not for a part of
// the project. An output or dependency row is returned although it has no element, so callers
// still have to test the element.
ProjectElementItem *ProjectWindow::currentProjectItem() const
{
    ProjectElementItem *row = currentItem();
    if (!row || row->itemKind() == ProjectItem::Property || row->itemKind() == ProjectItem::ConfigurationGroup)
        return nullptr;
    return row;
}

bool ProjectWindow::canAddToCurrentItem() const
{
    ProjectElementItem *item = currentProjectItem();
    if (!item)
        return false;
    StandardProjectSystem *system = projectSystem();
    // A dynamic folder is refused, since its contents follow from its directory and filter
    // settings. It falls through to the project test and fails there.
    if (item->isFolderItem() && !(system && system->isDynamicFolder(item->element())))
        return true;
    return item->isProjectItem();
}

ProjectElement *ProjectWindow::currentElement() const
{
    ProjectElementItem *row = currentProjectItem();
    return row ? row->element() : nullptr;
}

ProjectElement *ProjectWindow::activeProjectElement() const
{
    return activeItem ? activeItem->element() : nullptr;
}

QString ProjectWindow::activeProjectName() const
{
    StandardProjectSystem *system = projectSystem();
    ProjectElement *project = activeProjectElement();
    return system && project ? system->projectName(project) : QString();
}

QString ProjectWindow::activeProjectRowName() const
{
    ProjectElement *project = activeProjectElement();
    return project ? StandardProjectSystem::elementName(project) : QString();
}

// No search is needed: createItems stores the row in its element, and clearListRows takes it out
// again before the rows are deleted.
ProjectElementItem *ProjectWindow::itemForElement(const ProjectElement *element) const
{
    return asRow(StandardProjectSystem::itemOfElement(element));
}

// Looks at a whole level before going below it. If a folder holding project A stands before
// project B on the same level, B is found, not A. Below the level, the branches are searched one
// after the other.
ProjectElementItem *ProjectWindow::findFirstItemOfKind(Q3ListViewItem *start, int kind)
{
    for (Q3ListViewItem *item = start; item; item = item->nextSibling())
        if (ProjectElementItem *row = asRow(item); row && row->itemKind() == kind)
            return row;
    for (Q3ListViewItem *item = start; item; item = item->nextSibling())
        if (ProjectElementItem *found = findFirstItemOfKind(item->firstChild(), kind))
            return found;
    return nullptr;
}

// Follows the names one level at a time, with names.at(depth) as the name wanted on this level, so
// the list must not be empty. Names are compared with the element's name and not the row's text,
// which for a solution or project is a caption around the name.
ProjectItem *ProjectWindow::findItemByPath(ProjectItem *item, const QStringList &names, int depth)
{
    for (Q3ListViewItem *each = item; each; each = each->nextSibling()) {
        ProjectElementItem *row = asRow(each);
        if (!row || !row->element() || StandardProjectSystem::elementName(row->element()) != names.at(depth))
            continue;
        if (depth == names.size() - 1)
            return row;
        // The first row of the right name decides. If the rest of the path is not below it, a
        // later sibling of the same name is not tried.
        return findItemByPath(dynamic_cast<ProjectItem *>(row->firstChild()), names, depth + 1);
    }
    return nullptr;
}

// Makes rows for the given element, its following siblings and, by recursion, what is below them.
// It returns the last row made on this level, or null if no element got one. An element that is
// skipped takes its whole branch with it, as the recursion starts only from a row.
ProjectElementItem *ProjectWindow::createItems(ProjectElement *first, ProjectElementItem *parent,
                                               ProjectLoadProgressInterface *progress, int total, int &counter)
{
    ProjectElementItem *last = nullptr;
    for (ProjectElement *element = first; element; element = StandardProjectSystem::nextSiblingElement(element)) {
        // Elements of a tag the suite does not know stay in the file but get no row.
        if (StandardProjectSystem::isConfiguration(element) || element->kind > ProjectElement::File ||
            StandardProjectSystem::isHidden(element) ||
            (StandardProjectSystem::isFile(element) && StandardProjectSystem::elementName(element).isEmpty()))
            continue;
        // Only solutions and projects open a progress group. It is closed after the recursion, so
        // that the groups nest as the elements do.
        const bool grouped = progress && (StandardProjectSystem::isProject(element) ||
                                          StandardProjectSystem::isSolution(element));
        if (grouped)
            progress->beginGroup(QStringLiteral("Preparing %1 '%2'")
                                     .arg(StandardProjectSystem::isProject(element) ? QStringLiteral("project")
                                                                                    : QStringLiteral("solution"),
                                          StandardProjectSystem::elementName(element)),
                                 2);
        auto *row = parent ? new ProjectElementItem(parent, last, element) : new ProjectElementItem(list, last, element);
        // What a dynamic folder made from the disk stays where the folder put it.
        row->setDragEnabled(!StandardProjectSystem::isSolution(element) && element->canModify);
        row->setDropEnabled(true);
        if (StandardProjectSystem::isProject(element)) {
            // The counter is one variable for the whole recursion, so a project deep inside
            // folders moves the same progress on: the third project made out of five reports 3 of
            // 5.
            ++counter;
            if (progress)
                progress->setProgress(counter, total);
        }
        StandardProjectSystem::setItemOfElement(element, row);
        createItems(StandardProjectSystem::firstChildElement(element), row, progress, total, counter);
        if (grouped)
            progress->endGroup();
        last = row;
    }
    return last;
}

// Shows a new element below its parent's row, records the insertion for undo and makes the row
// current. The result is null if the parent has no row or createItems makes none for the element.
ProjectElementItem *ProjectWindow::addElementItems(ProjectElement *element)
{
    ProjectElementItem *parent = itemForElement(StandardProjectSystem::parentElement(element));
    if (!parent)
        return nullptr;
    // An element the rows already show (the explorer was rebuilt meanwhile) gets no second row.
    ProjectElementItem *row = itemForElement(element);
    // Only a row made here is recorded in the undo list. For an element that already had one, the
    // row is just made current.
    if (!row) {
        int counter = 0;
        row = parent == list->firstChild() ? asRow(insertElementItems(element))
                                           : createItems(element, parent, nullptr, 0, counter);
        if (!row)
            return nullptr;
        // The parent's caption is taken again before the new row becomes current.
        parent->updateText();
        undoList.append({parent, row, QString(), ExplorerEditRecord::Insertion});
    }
    list->setCurrentItem(row);
    list->ensureItemVisible(row);
    // Only a project can be the active one.
    if (row->isProjectItem())
        makeActiveItem(row);
    return row;
}

// Puts the element below the first top-level row whatever its own parent is, so addElementItems
// comes here only when that row is the parent's.
ProjectItem *ProjectWindow::insertElementItems(ProjectElement *element)
{
    auto *top = asRow(list->firstChild());
    if (!element || !top)
        return nullptr;
    int counter = 0;
    ProjectElementItem *row = createItems(element, top, nullptr, 0, counter);
    refresh();
    return row;
}

void ProjectWindow::clearRows()
{
    // The queues hold plain pointers to rows, so they are emptied before the rows are deleted. The
    // history goes before the rows as well, since its records name a row and its parent.
    structureItems.clear();
    statusItems.clear();
    remoteNameIndex.clear();
    // The properties shown belong to the rows' elements.
    if (propertiesWindow)
        propertiesWindow->clearProjectProperties();
    clearHistory();
    clearListRows();
}

void ProjectWindow::clearListRows()
{
    // The elements outlive their rows only until the model closes: they forget the rows first.
    forEachItem([](ProjectElementItem *row) {
        // The link is cleared only if it still leads to this row; an element that has been given
        // another row keeps that one.
        if (row->element() && StandardProjectSystem::itemOfElement(row->element()) == row)
            StandardProjectSystem::setItemOfElement(row->element(), nullptr);
    });
    // The active item and the recent list refer to rows that clear() is about to delete, so they
    // are emptied first.
    activeItem = nullptr;
    recent.clear();
    list->clear();
}

ProjectElementItem *ProjectWindow::addSolutionItems(ProjectElement *solution, ProjectLoadProgressInterface *progress)
{
    clearRows();
    list->setOverlayText(QString(), kOverlayFlags, -1);
    int counter = 0;
    // While the rows are made the list sends no selection signal, so currentChanged does not run a
    // refresh on a half-built tree.
    const QSignalBlocker blocker(list);
    return createItems(solution, nullptr, progress, countProjects(solution), counter);
}

// The rows are rebuilt only after the file was read. If reading fails, loadSolutionIntoView is not
// reached.
bool ProjectWindow::loadSolution(const QString &path, CorvelProjectLoadProgress *progress, bool clearLog)
{
    if (!corvelWindow || !readSolutionFile(corvelWindow, this, path, progress, clearLog))
        return false;
    loadSolutionIntoView(progress);
    return true;
}

void ProjectWindow::loadSolutionIntoView(ProjectLoadProgressInterface *progress)
{
    StandardProjectSystem *system = projectSystem();
    if (!system || !system->solution)
        return;
    // refreshAll compares the open solution with this one, to tell a mere rebuild from a solution
    // that has to be shown as after a load.
    shownSolution = system->solution;
    solutionLoadTime = QDateTime::currentDateTime();
    // Sorting once after all rows are made, not at every insertion.
    list->setSorting(-1);
    addSolutionItems(system->solution, progress);
    readSolutionAttributes(true);
    // Sorting returns only after the attributes are read, so the tree is put in order once, with
    // their effects included.
    list->setSorting(0, true);
    declinedInputs.clear();
    propertyConfiguration = QStringLiteral("Common");
    // After the load's own steps, once the events they left are through.
    QTimer::singleShot(0, this, [this] { refresh(); });
}

// Has three outcomes: a solution not shown yet is loaded into the view, no solution empties the
// view, and the solution already shown is rebuilt with its open, active and current rows restored.
void ProjectWindow::refreshAll()
{
    StandardProjectSystem *system = projectSystem();
    // A solution that the rows do not show yet is shown as a load shows it.
    if (system && system->solution && shownSolution != system->solution) {
        loadSolutionIntoView(nullptr);
        return;
    }
    // What the user had open and active stays so across the rebuild.
    QSet<const ProjectElement *> open;
    // State is remembered by element, because addSolutionItems deletes the rows while the elements
    // stay. A row without an element, such as an output group, is not remembered.
    forEachItem([&open](ProjectElementItem *row) {
        if (row->element() && row->isOpen())
            open.insert(row->element());
    });
    ProjectElement *active = activeProjectElement();
    ProjectElement *current = currentElement();
    if (!system) {
        clearRows();
        list->setOverlayText(kNoProject, kOverlayFlags, -1);
        return;
    }
    shownSolution = system->solution;
    addSolutionItems(system->solution, nullptr);
    {
        // Restoring the current row would otherwise run currentChanged in the middle of the work.
        // The refresh at the end of the method takes its place.
        const QSignalBlocker blocker(list);
        forEachItem([&open](ProjectElementItem *row) { row->setOpen(open.contains(row->element())); });
        if (ProjectElementItem *row = itemForElement(active)) {
            // Set directly and not through makeActiveItem: the active project has not changed, so
            // the main window is not told and the selection does not jump to the project.
            activeItem = row;
            row->setBold(true);
        }
        if (ProjectElementItem *row = itemForElement(current))
            list->setCurrentItem(row);
    }
    readSolutionAttributes(false);
    refresh();
}

// The order matters. The rows go first, while their elements can still be told to forget them;
// then the solution closes; then the removed rows and the clipboard's element, which live outside
// the tree, are deleted; and only after that the project system itself goes.
void ProjectWindow::closeSolution()
{
    // A status refresh of the closed solution has nothing left to report.
    refreshingSourceControl = false;
    updatedFiles = 0;
    appliedRows = 0;
    structureItems.clear();
    statusItems.clear();
    remoteNameIndex.clear();
    if (pendingChangesWindow)
        pendingChangesWindow->clear();
    if (propertiesWindow)
        propertiesWindow->clearProjectProperties();
    // Only the records are dropped here. The removed rows are deleted further down, once the model
    // is closed.
    undoList.clear();
    redoList.clear();
    clearListRows();
    shownSolution = nullptr;
    list->setOverlayText(kNoProject, kOverlayFlags, -1);
    cancelNameFiltering();
    if (corvelWindow) {
        // The context may name an element of this solution, so it is reset before the elements go.
        corvelWindow->contextElement = nullptr;
        corvelWindow->contextLocation = Bookmark();
    }
    // Asked of the main window directly, because projectSystem() gives null without a solution and
    // the system has to be deleted in that case as well.
    StandardProjectSystem *system = corvelWindow ? corvelWindow->projectSystem() : nullptr;
    if (system)
        system->closeSolution();
    // The closed model refers to nothing outside its tree, so what the history and the clipboard
    // hold out of it is simply deleted now.
    for (ProjectElementItem *row : std::as_const(removedItems)) {
        // The element is deleted first because it is reached through the row. Deleting rows inside
        // the loop is possible because itemDestroyed does not change removedItems.
        StandardProjectSystem::deleteElement(row->element());
        delete row;
    }
    removedItems.clear();
    // release() gives up the ownership, so the element is deleted by the model's own function and
    // the pointer is left empty.
    StandardProjectSystem::deleteElement(clipboardElement.release());
    clipboardPaths.clear();
    // The model goes with its solution; the next open makes the one its target needs.
    if (system)
        corvelWindow->deleteProjectSystem();
    logoutSourceControl();
    // With no solution open no provider is asked anything.
    SourceCodeControlSystem::instance().setCurrentProvider(nullptr);
    // Comes after the logout, since the filter action follows the connection state.
    updateSourceControlFilterAction();
    updateSourceControlActions(currentProjectItem());
    setWindowTitle(QStringLiteral("Project Explorer"));
    setActionArgument("DebugDownloadActive", QString());
    setActionArgument("DebugVerifyActive", QString());
}

void ProjectWindow::updateSourceControlFilterAction()
{
    if (Q3Action *filter = registeredAction("ToggleProjectSourceControlFilter")) {
        // Without a connection the filter is switched off before it is disabled. If it stayed on,
        // rows could remain hidden and the user could not turn it off.
        if (!sourceControlConnected)
            filter->setOn(false);
        filter->setEnabled(sourceControlConnected);
    }
}

void ProjectWindow::refreshSourceControlStatus()
{
    beginStatusRefresh();
    // Only the status work starts afresh: rows waiting for their outputs or properties keep their
    // turn, as a row without a status of its own is never queued by what follows.
    statusItems.clear();
    remoteNameIndex.clear();
    updateSourceControlFilterAction();
    // Rows go back to an unknown state until the provider answers again. The flag is offered to
    // each row, but updateItemFlags drops it for one without a source-control state, such as a
    // folder.
    forEachItem([this](ProjectElementItem *row) {
        setSourceControlState(row, SourceControlItemState::UnknownAtPresent);
        updateItemFlags(row, ProjectElementItem::RefreshSourceControl);
    });
    if (sourceControlInterface)
        sourceControlInterface->refresh();
    refresh();
    // Without a row to ask about the refresh is over at once.
    refreshTimer->start(0);
}

// The active project ---------------------------------------------------------------------------------------

void ProjectWindow::makeActiveItem(ProjectItem *row)
{
    // A null row, or one of another class, changes nothing, so callers can hand on the result of a
    // search that found no row.
    auto *item = dynamic_cast<ProjectElementItem *>(row);
    if (!item)
        return;
    // The old row loses its bold text before the new one gets it, so making the active row active
    // again still leaves it bold.
    if (activeItem)
        activeItem->setBold(false);
    activeItem = item;
    item->setBold(true);
    if (corvelWindow)
        corvelWindow->activeProjectChanged(item->element());
    // Selecting another row runs currentChanged and with it refresh, which enables commands by
    // activeItem; that is why activeItem is set further up.
    list->setSelected(item, true);
    list->ensureItemVisible(item);
    const QString name = item->element() ? StandardProjectSystem::elementName(item->element()) : QString();
    setActionArgument("DebugDownloadActive", name);
    setActionArgument("DebugVerifyActive", name);
}

void ProjectWindow::makeElementActive(ProjectElement *element)
{
    if (ProjectElementItem *row = itemForElement(element))
        makeActiveItem(row);
}

void ProjectWindow::setActiveProject()
{
    ProjectElementItem *row = asRow(list->selectedItem());
    if (!row)
        row = findFirstItemOfKind(list->firstChild(), ProjectItem::Project);
    if (!row)
        return;
    makeActiveItem(row);
    row->setOpen(true);
}

// An empty name, an unknown one or one whose project has no row falls back to the first project
// row. Without any project makeActiveItem gets null and does nothing, yet the configuration is
// still kept for the properties.
void ProjectWindow::setActiveProjectByName(const QString &name, const QString &configuration)
{
    StandardProjectSystem *system = projectSystem();
    ProjectElementItem *row = nullptr;
    if (!name.isEmpty() && system && system->solution)
        if (ProjectElement *project = system->findProject(system->solution, name)) {
            system->activeProjectChanged(project, configuration);
            row = itemForElement(project);
        }
    if (!row)
        row = findFirstItemOfKind(list->firstChild(), ProjectItem::Project);
    makeActiveItem(row);
    propertyConfiguration = configuration;
}

void ProjectWindow::activeConfigurationChanged(const QString &name)
{
    // Being told the same name again must not mark the whole tree for new work.
    if (name == buildConfigurationName)
        return;
    buildConfigurationName = name;
    refresh();
    // The build outputs depend on the configuration, and with them the output rows, the
    // dependencies and the sizes. The tree is marked only if at least one of these is displayed.
    if (windowSettingOn("Environment/Project Explorer/Show Output Files") ||
        windowSettingInt("Environment/Project Explorer/Dependencies Display") != 0 || windowSettingOn(kStatisticsDisplay))
        markSolutionTree();
}

void ProjectWindow::setPerspective(const QString &name)
{
    if (Q3Action *action = registeredAction("ViewProperties")) {
        // Only the button's state should follow the perspective. With its signals let through, the
        // change would act like a press by the user.
        const QSignalBlocker blocker(action);
        action->setOn(name == QLatin1String("Properties"));
    }
}

// The current row ------------------------------------------------------------------------------------------

void ProjectWindow::currentChanged(Q3ListViewItem *item)
{
    // The row that becomes current does not wait for its turn in the queue. updateItem does only
    // what is flagged, so a row with nothing pending costs little, and a null row is ignored.
    updateItem(asRow(item), ProjectElementItem::RefreshOutputs | ProjectElementItem::RefreshProperties |
                                ProjectElementItem::RefreshSourceControl);
    refresh();
}

namespace {

// The row's element in the properties window: the current row, or the element of a property or
// configuration row in that row's configuration.
void showProperties(ProjectElementItem *row, bool force)
{
    if (!row) {
        propertiesWindow->clearProjectProperties();
        return;
    }
    // A property or configuration row shows its element in that configuration, with the property selected.
    QString configuration, property;
    if (row->itemKind() == ProjectItem::Property) {
        configuration = row->propertyConfiguration();
        property = row->propertyClass() ? row->propertyClass()->name() : QString();
    } else if (row->itemKind() == ProjectItem::ConfigurationGroup) {
        configuration = row->text(0);
    }
    // For a property row in a group "Release" below main.c the configuration is "Release"; the
    // walk passes the group and stops at main.c, whose properties are then shown. An element's own
    // row leaves the configuration empty, and the walk is skipped.
    if (!configuration.isEmpty())
        for (Q3ListViewItem *above = row->parent(); above; above = above->parent())
            if (auto *item = dynamic_cast<ProjectElementItem *>(above); item && item->itemKind() <= ProjectItem::File) {
                row = item;
                break;
            }
    propertiesWindow->showProjectProperties(row, configuration, property, force);
}

} // namespace

// Does no queued work on rows; it updates what depends on the current row. The force flag is only
// handed on to the properties window, for callers that changed values while the row stayed the
// same.
void ProjectWindow::refresh(bool force)
{
    ProjectElementItem *row = currentItem();
    if (corvelWindow) {
        // A generated row (an output or dependency file) gives its file instead of an element.
        corvelWindow->contextElement = row ? row->element() : nullptr;
        corvelWindow->contextLocation =
            row && !row->element() ? Bookmark(row->filePathText(), -1, -1, QString(), 0) : Bookmark();
    }
    // showProperties uses the window without testing it, so it may be called only behind this
    // check. A hidden window is not filled.
    if (propertiesWindow && propertiesWindow->isVisible())
        showProperties(row, force);
    enableCommands(row);
    if (corvelWindow)
        corvelWindow->updateDebugActions();
    updateSourceControlActions(currentProjectItem());
    if (row)
        row->repaint();
}

void ProjectWindow::enableCommands(ProjectElementItem *row)
{
    ProjectElement *element = row ? row->element() : nullptr;
    StandardProjectSystem *system = projectSystem();
    const bool editable = StandardProjectSystem::isEditable(element);
    enableAction("ViewProperties", editable);
    enableAction("ProjectExplorerDelete", editable && canDelete());
    const bool folderTarget = editable && canAddToCurrentItem();
    enableAction("ProjectNewFolder", folderTarget);
    // Both commands also need an active project, not just an editable current row.
    enableAction("ProjectAddExistingItem", editable && activeItem);
    enableAction("ProjectAddNewFile", editable && activeItem);
    // In mode 1 the compile command and its argument stay as they are; the commands above have
    // been set by then.
    if (corvelWindow && corvelWindow->mode == 1)
        return;
    const QString configuration = activeConfiguration();
    if (system && StandardProjectSystem::isFile(element) &&
        isBuiltAction(system->buildActionFor(element, configuration, 0))) {
        enableAction("BuildCompile", true);
        setActionArgument("BuildCompile", StandardProjectSystem::elementName(element));
    } else {
        // A folder enables the command with an empty name. A file whose action makes no output,
        // like a project, disables it, and the name of an earlier file is cleared from the
        // command.
        enableAction("BuildCompile", StandardProjectSystem::isFolder(element));
        setActionArgument("BuildCompile", QString());
    }
}

// Editors and files ----------------------------------------------------------------------------------------

void ProjectWindow::editorFocused(const Path &path)
{
    StandardProjectSystem *system = projectSystem();
    const QString configuration = activeConfiguration();
    const bool sync = windowSettingOn("Environment/Project Explorer/Sync Editor");
    // The same file can belong to several projects. A recently used row wins, then the active
    // project, then the rest of the solution.
    for (ProjectElementItem *row : recent)
        if (system && StandardProjectSystem::isFile(row->element()) &&
            system->elementPath(row->element(), configuration) == path) {
            list->setCurrentItem(row);
            if (sync)
                list->ensureItemVisible(row);
            // A hit leaves the order of the recent rows alone. Only a file found by the search
            // below is put in front.
            return;
        }
    if (!system)
        return;
    ProjectElement *found =
        activeProjectElement() ? system->findFileElement(activeProjectElement(), configuration, path) : nullptr;
    if (!found)
        found = system->findFileElement(system->solution, configuration, path);
    ProjectElementItem *row = itemForElement(found);
    if (!row)
        return;
    list->setCurrentItem(row);
    if (sync)
        list->ensureItemVisible(row);
    if (StandardProjectSystem::isFile(found))
        addRecentItem(row);
}

// Unlike editorFocused, a file that no recent row shows is looked up in the whole solution at
// once, without preferring the active project.
ProjectElementItem *ProjectWindow::itemForSavedFile(const Path &path)
{
    for (ProjectElementItem *row : recent)
        if (Path(row->filePathText()) == path)
            return row;
    StandardProjectSystem *system = projectSystem();
    return system ? itemForElement(system->findFileElement(system->solution, activeConfiguration(), path)) : nullptr;
}

// Returns the element and not its row, so a file that is in the model but has no row is found too.
ProjectElement *ProjectWindow::fileElementForPath(const Path &path)
{
    StandardProjectSystem *system = projectSystem();
    if (!system)
        return nullptr;
    const QString configuration = activeConfiguration();
    for (ProjectElementItem *row : recent)
        if (StandardProjectSystem::isFile(row->element()) && system->elementPath(row->element(), configuration) == path)
            return row->element();
    return system->findFileElement(system->solution, configuration, path);
}

void ProjectWindow::addRecentItem(ProjectItem *added)
{
    ProjectElementItem *item = asRow(added);
    // File path rows are generated ones that go whenever outputs or dependencies are rebuilt, and
    // they have no element to come back to.
    if (!item || item->itemKind() == ProjectItem::FilePath)
        return;
    // Taking the row out first keeps it in the list once: with A, B in the list, adding B gives B,
    // A.
    recent.removeAll(item);
    recent.prepend(item);
}

// Builds ---------------------------------------------------------------------------------------------------

void ProjectWindow::invalidateItemCaches()
{
    // Clears no figures: the present ones become the base for the differences shown later.
    forEachItem([](ProjectElementItem *row) { row->snapshotStatistics(); });
}

void ProjectWindow::removeOutputFiles(ProjectElement *element, bool recursive)
{
    if (ProjectElementItem *row = itemForElement(element))
        removeOutputFilesItem(row);
    if (!recursive)
        return;
    // Configurations are child elements too, but createItems gives them no row. The tree walks
    // here, in clearBuildOutputsTree and in markElementTree therefore pass over them.
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child))
        if (!StandardProjectSystem::isConfiguration(child))
            removeOutputFiles(child, true);
}

void ProjectWindow::removeOutputFilesItem(ProjectElementItem *item)
{
    // Without such a group childByText gives null, and deleting null does nothing.
    delete ProjectElementItem::childByText(item, kOutputFiles);
}

// Dependencies stand directly below the row or in a group, by the setting in force when they were
// made. Both forms are removed, so that a change of the setting leaves no old rows behind. Output
// files are not touched, as they are children of their own group.
void ProjectWindow::removeDependencyItems(ProjectElementItem *item)
{
    for (Q3ListViewItem *child = item->firstChild(); child;) {
        // The next sibling is read before the row is deleted, since the deleted row can no longer
        // be asked for it.
        Q3ListViewItem *next = child->nextSibling();
        if (ProjectElementItem *row = asRow(child); row && row->itemKind() == ProjectItem::FilePath)
            delete row;
        child = next;
    }
    delete ProjectElementItem::childByText(item, QStringLiteral("Dependencies"));
}

void ProjectWindow::clearBuildOutputs(ProjectElement *element)
{
    ProjectElementItem *row = itemForElement(element);
    if (!row)
        return;
    // Once the output is forgotten, rebuildOutputFilesItem makes no group for the row until
    // setBuildOutput names a file again.
    row->setBuildOutput(QString());
    removeOutputFilesItem(row);
    removeDependencyItems(row);
}

void ProjectWindow::clearBuildOutputsTree(ProjectElement *element, bool recursive)
{
    clearBuildOutputs(element);
    if (!recursive)
        return;
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child))
        if (!StandardProjectSystem::isConfiguration(child))
            clearBuildOutputsTree(child, true);
}

// Refresh queues -------------------------------------------------------------------------------------------

void ProjectWindow::updateItemFlags(ProjectElementItem *item, unsigned bits)
{
    // Null is accepted, so callers pass on a lookup without testing it. Rows without an element
    // never enter the queues through here.
    if (!item || !item->element())
        return;
    if (!item->carriesSourceControlState())
        bits &= ~unsigned(ProjectElementItem::RefreshSourceControl);
    const unsigned flags = item->refreshFlags | bits;
    // No new bit means that the row is already waiting for this work.
    if (flags == item->refreshFlags)
        return;
    item->refreshFlags = flags;
    // While a source-control bit is set the row goes to the status queue, unless it already waits
    // in either one. A row with flag 4 that gets flag 1 ends with 5 and keeps its place among the
    // status rows; one with 1 that gets 2 ends with 3 and goes to the structure queue.
    if (flags & ProjectElementItem::RefreshSourceControl)
        enqueueItem(item);
    else
        prioritiseItem(item);
}

void ProjectWindow::enqueueItem(ProjectElementItem *item)
{
    // Both queues are searched, because a row may stand in one of them only; refreshNext would
    // otherwise handle it twice in a slice.
    if (!structureItems.contains(item) && !statusItems.contains(item))
        statusItems.append(item);
    refreshTimer->start(0);
}

void ProjectWindow::prioritiseItem(ProjectElementItem *item)
{
    if (!item->refreshFlags)
        return;
    // Leaving the status queue first keeps the row in a single queue.
    statusItems.removeAll(item);
    if (!structureItems.contains(item))
        structureItems.append(item);
    refreshTimer->start(0);
}

void ProjectWindow::forgetItem(ProjectElementItem *item)
{
    structureItems.removeAll(item);
    statusItems.removeAll(item);
    // A turn of refreshNext is wanted even if both queues are now empty, because that is where a
    // running source-control refresh is closed and logged.
    refreshTimer->start(0);
}

// Takes the row out of each list in this window that holds it by plain pointer: the queues, the
// remote name index, the recent rows and the history. A list added later that keeps row pointers
// needs its line here as well.
void ProjectWindow::itemDestroyed(ProjectElementItem *item)
{
    forgetItem(item);
    if (!item->sourceControl.remoteName.isEmpty()) {
        auto entry = remoteNameIndex.find(item->sourceControl.remoteName);
        // Several rows can share a remote name. The entry goes only with its last row; with two
        // rows on one file, the first to be destroyed leaves the entry for the second.
        if (entry != remoteNameIndex.end() && entry->removeAll(item) && entry->isEmpty())
            remoteNameIndex.erase(entry);
    }
    recent.removeAll(item);
    if (activeItem == item)
        activeItem = nullptr;
    // A record whose row went cannot be replayed.
    for (QList<ExplorerEditRecord> *records : {&undoList, &redoList})
        records->erase(std::remove_if(records->begin(), records->end(),
                                      [item](const ExplorerEditRecord &record) {
                                          return record.parent == item || record.item == item;
                                      }),
                       records->end());
}

// A row leaves the queues once its last flag is cleared: flags 3 without bit 1 leave 2, and the
// row stays queued. refreshNext relies on this, as it puts a row back into its queue before
// working on it.
void ProjectWindow::clearItemFlags(ProjectElementItem *item, unsigned bits)
{
    item->refreshFlags &= ~bits;
    if (!item->refreshFlags)
        forgetItem(item);
}

void ProjectWindow::forgetItemTree(ProjectElementItem *item)
{
    structureItems.removeAll(item);
    statusItems.removeAll(item);
    for (Q3ListViewItem *child = item->firstChild(); child; child = child->nextSibling())
        if (ProjectElementItem *row = asRow(child))
            forgetItemTree(row);
}

void ProjectWindow::markElement(ProjectElement *element)
{
    updateItemFlags(itemForElement(element), ProjectElementItem::RefreshOutputs);
}

void ProjectWindow::markElementTree(ProjectElement *element, bool recursive)
{
    markElement(element);
    if (!recursive)
        return;
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child))
        if (!StandardProjectSystem::isConfiguration(child))
            markElementTree(child, true);
}

void ProjectWindow::refreshNext()
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    // The sizes at entry limit the loop. Rows are put back at the end of their queue, so looping
    // until the queues are empty would spin on a row whose work has to wait.
    int structureCount = structureItems.size();
    int statusCount = statusItems.size();
    // Each row queued at entry gets one turn at most, within half a second.
    while (stopwatch.elapsed() <= 499) {
        QList<ProjectElementItem *> *queue = nullptr;
        // Outputs and properties come before the status queue, so that rows are filled without
        // waiting for the provider.
        if (structureCount > 0 && !structureItems.isEmpty()) {
            queue = &structureItems;
            --structureCount;
        } else if (statusCount > 0 && !statusItems.isEmpty()) {
            queue = &statusItems;
            --statusCount;
        } else {
            break;
        }
        // The row goes back to the end before its turn. If the turn clears its last flag,
        // clearItemFlags takes it out again; otherwise it is already in place for a later one. A
        // row with flags 5 may get its status query in this turn and its outputs in another.
        ProjectElementItem *row = queue->takeFirst();
        queue->append(row);
        // While the provider runs a command a status query must wait, but the row's other work need not.
        updateItem(row, row->refreshFlags & ProjectElementItem::RefreshSourceControl &&
                                !SourceCodeControlSystem::instance().isCommandRunning()
                            ? unsigned(ProjectElementItem::RefreshSourceControl)
                            : ProjectElementItem::RefreshOutputs | ProjectElementItem::RefreshProperties);
    }
    if (!structureItems.isEmpty() || !statusItems.isEmpty()) {
        // Starting the timer again, instead of looping on, lets the event loop handle input
        // between two slices. The time is tested before each row, so a slice can run over by the
        // work of one row.
        refreshTimer->start(0);
        return;
    }
    if (SourceCodeControlSystem::instance().isCommandRunning()) {
        // The open refresh is closed once the provider's command is over: looked at again after a
        // while, not on every turn of the event loop that the command keeps running.
        if (refreshingSourceControl)
            refreshTimer->start(kProviderWaitMilliseconds);
        return;
    }
    // Reached only with both queues empty and no command running, so the list is sorted after the
    // answers and not with each of them.
    if (pendingChangesWindow)
        pendingChangesWindow->list()->sortItems(0, Qt::AscendingOrder);
    if (refreshingSourceControl) {
        // Reset before the log is closed, so that a later idle turn does not report the same
        // refresh again.
        refreshingSourceControl = false;
        BuildLog *log = SourceControl::instance().log();
        log->addSuccess(QStringLiteral("Source control information is now up to date"), 0, refreshStart, updatedFiles);
        log->setProgress(log->groupItem(), appliedRows);
        SourceControl::instance().endGroup(QString());
        updateSourceControlActions(currentProjectItem());
    }
}

// The mask says what may be done now and the row's flags what is pending; only what is in both is
// done. With mask 3 and flags 6 the properties are rebuilt, the outputs are not, and the status
// query stays pending.
void ProjectWindow::updateItem(ProjectElementItem *item, unsigned mask)
{
    if (!item)
        return;
    if (mask & item->refreshFlags & ProjectElementItem::RefreshOutputs)
        rebuildOutputItems(item);
    if (mask & item->refreshFlags & ProjectElementItem::RefreshProperties)
        rebuildPropertyItems(item);
    // A status query waits while the provider runs a command: queries must not nest.
    if (mask & item->refreshFlags & ProjectElementItem::RefreshSourceControl && sourceControlConnected) {
        if (!SourceCodeControlSystem::instance().isCommandRunning())
            checkSourceControlStatus(item);
        // With a connection the bit leaves the mask, so the call below does not clear the flag,
        // whether the query was made or has to wait. Without one the bit stays in the mask, the
        // flag is cleared and the row does not wait in the queue for a provider.
        mask &= ~unsigned(ProjectElementItem::RefreshSourceControl);
    }
    // Without a provider no status is asked for.
    clearItemFlags(item, mask & ProjectElementItem::RefreshSourceControl);
}

void ProjectWindow::rebuildOutputItems(ProjectElementItem *item)
{
    // Cleared before the early return, so that a row that cannot be rebuilt does not stay queued
    // for this.
    clearItemFlags(item, ProjectElementItem::RefreshOutputs);
    ProjectElement *element = item->element();
    StandardProjectSystem *system = projectSystem();
    if (!element || !system)
        return;
    removeDependencyItems(item);
    const QString configuration = activeConfiguration();
    // A folder counts only if it names a unity build file for the active configuration, as it is
    // then compiled as a whole.
    const bool hasOutput =
        StandardProjectSystem::isFile(element) || StandardProjectSystem::isProject(element) ||
        (StandardProjectSystem::isFolder(element) &&
         !system->namedPropertyValue(element, "unity_build_file_name", configuration).isEmpty());
    const bool showOutputs = windowSettingOn("Environment/Project Explorer/Show Output Files");
    if (hasOutput && isBuiltAction(system->buildActionFor(element, configuration, 0))) {
        // With neither outputs nor dependencies on display a file has none of these rows to show,
        // so it is closed.
        if (!showOutputs && windowSettingInt("Environment/Project Explorer/Dependencies Display") == 0 &&
            item->itemKind() == ProjectItem::File)
            item->setOpen(false);
        item->repaint();
        item->setBuildOutput(system->outputFilePath(element, configuration, true));
    }
    // Called for rows without an output too, because it also removes a group that is no longer
    // wanted.
    rebuildOutputFilesItem(item, showOutputs);
    // Dependencies: 1 under the row itself, 2 in a folder of their own.
    const int dependencies = windowSettingInt("Environment/Project Explorer/Dependencies Display");
    // The old dependency rows are gone by now, so leaving here shows none.
    if (dependencies <= 0 || !system->isCompiledFile(element, configuration))
        return;
    QStringList files = system->fileDependencies(element, configuration, item->buildOutputFile());
    files.sort();
    files.removeDuplicates();
    if (files.isEmpty())
        return;
    Q3ListViewItem *last = item->firstChild();
    while (last && last->nextSibling())
        last = last->nextSibling();
    // For three headers, setting 1 appends three rows to the file itself, after its other
    // children. Setting 2 appends one "Dependencies" group and puts the three rows into it,
    // starting from no previous sibling because the group is new.
    ProjectElementItem *parent = item;
    if (dependencies == 2) {
        parent = new ProjectElementItem(item, last, QStringLiteral("Dependencies"), ProjectItem::DependenciesGroup);
        last = nullptr;
    }
    for (const QString &file : qAsConst(files))
        last = new ProjectElementItem(parent, last, file, ProjectItem::FilePath);
}

void ProjectWindow::rebuildOutputFilesItem(ProjectElementItem *item, bool showOutputs)
{
    // rebuildOutputItems has already returned if there is no system or element, so neither is
    // tested here.
    StandardProjectSystem *system = projectSystem();
    ProjectElementItem *outputs = ProjectElementItem::childByText(item, kOutputFiles);
    const QString output = item->buildOutputFile();
    // There is no group without a recorded output, before that file can be read from the disk, or
    // with the setting off. One that exists is deleted, and null is harmless here.
    if (output.isEmpty() || !QFileInfo(output).isReadable() || !showOutputs) {
        delete outputs;
        return;
    }
    if (outputs) {
        // Only the children are exchanged. The group's own row stays, and with it its open or
        // closed state. Deleting a child takes it out of the group, so firstChild moves on until
        // none is left.
        while (Q3ListViewItem *child = outputs->firstChild())
            delete child;
    } else {
        Q3ListViewItem *last = item->firstChild();
        while (last && last->nextSibling())
            last = last->nextSibling();
        outputs = new ProjectElementItem(item, last, kOutputFiles, ProjectItem::OutputFilesGroup);
        outputs->setSortRank(99);
    }
    QStringList files;
    system->buildOutputs(item->element(), activeConfiguration(), files);
    ProjectElementItem *after = nullptr;
    for (const QString &file : files)
        after = new ProjectElementItem(outputs, after, file, ProjectItem::FilePath);
}

// Changes of the model -------------------------------------------------------------------------------------

void ProjectWindow::projectPropertiesChanged(ProjectElement *element)
{
    if (ProjectElementItem *row = itemForElement(element)) {
        updateItemFlags(row, ProjectElementItem::RefreshProperties);
        row->repaint();
    }
    if (corvelWindow)
        corvelWindow->checkPackageDependencies();
}

void ProjectWindow::fileSaved(const Path &path)
{
    ProjectElementItem *row = itemForSavedFile(path);
    if (row)
        row->repaint();
    if (sourceControlConnected && sourceControlInterface) {
        // The provider is told of the save once, for the row that was found, and only if that row
        // has a state.
        if (row && row->carriesSourceControlState() &&
            !sourceControlInterface->saved(row->sourceControl.remoteName.toLocal8Bit().constData()))
            reportSourceControlFailure();
        // The same file can stand in several projects, so each row showing this path is marked and
        // not just the one found above.
        forEachItem([this, &path](ProjectElementItem *each) {
            if (each->carriesSourceControlState() && Path(each->sourceControlPath()) == path)
                updateItemFlags(each, ProjectElementItem::RefreshSourceControl);
        });
    }
    refresh();
}

void ProjectWindow::configurationsChanged(ProjectElement *)
{
    // Choosing the configuration it already has makes every dependent window refresh.
    if (corvelWindow)
        corvelWindow->setBuildConfiguration(corvelWindow->buildConfiguration());
    // Values shown below a row are kept by configuration, so a change to the configurations
    // concerns the property rows of each element.
    forEachItem([this](ProjectElementItem *row) {
        if (row->element()) {
            updateItemFlags(row, ProjectElementItem::RefreshProperties);
            row->repaint();
        }
    });
    refresh(true);
}

void ProjectWindow::projectChanged(ProjectElement *element)
{
    if (ProjectElementItem *row = itemForElement(element))
        refreshDynamicFolders(row->firstChild());
}

void ProjectWindow::elementPathsChanged(ProjectElement *element)
{
    if (ProjectElementItem *row = itemForElement(element))
        refreshDynamicFolders(row->firstChild(), true);
}

// The changed value may be one that a dynamic folder's settings refer to by macro, so the folders
// below the element are looked at again as well.
void ProjectWindow::propertyChanged(ProjectElement *element, const QString &, const PropertyClass *)
{
    if (ProjectElementItem *row = itemForElement(element)) {
        updateItemFlags(row, ProjectElementItem::RefreshProperties);
        refreshDynamicFolders(row->firstChild());
    }
}

// Works through the given row and its following siblings. A folder with path "$(Gen)/src" is
// applied again in either case; one with path "src" and filter "*.c" only when pathsChanged is
// set, because "src" is relative to the project; one with an absolute path and no macro is not
// applied at all.
void ProjectWindow::refreshDynamicFolders(Q3ListViewItem *item, bool pathsChanged)
{
    for (; item; item = item->nextSibling()) {
        ProjectElementItem *row = asRow(item);
        if (!row)
            continue;
        if (row->itemKind() == ProjectItem::File) {
            // The caption is taken from the element again, as the display name may have changed
            // with the project.
            row->updateText();
        } else if (row->itemKind() == ProjectItem::Folder) {
            QString path, filter, exclude;
            bool recurse = false;
            ProjectElement *folder = row->element();
            // Only a folder that names a macro, or after a move of the project one below its
            // directory, can show other files now.
            if (folder && folder->projectSystem->getDynamicFolderSettings(folder, path, filter, recurse, exclude) &&
                ((path + filter + exclude).contains(QLatin1Char('$')) || (pathsChanged && isRelativeToProject(path))))
                applyDynamicFolder(row, path, filter, recurse, exclude);
            else if (!pathsChanged)
                refreshDynamicFolders(row->firstChild());
        }
    }
}
