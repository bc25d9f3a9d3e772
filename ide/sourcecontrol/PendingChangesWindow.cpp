/*
 * Keeps a dock list with one row per changed file and runs source-control operations on the
 * selected rows. Status reports enter through updateEntry, which uses the pending test to add,
 * refresh or drop a row, and a map keyed by remote name finds that row again. Commands go the
 * other way: a triggered action passes through the signal mapper as its code, and the selected
 * rows are turned into project explorer items that the project window works on. Each selection
 * change recounts which operations apply and enables the actions to match.
 */
#include "PendingChangesWindow.h"

#include "SourceCodeControlSystemProviderInterface.h"
#include "SourceCodeControlSystem.h"
#include "SourceControl.h"
#include "SourceControlFileStatus.h"
#include "SourceControlPaths.h"

#include <gui/actions/Actions.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <ide/mainwindow/MainWindowGlobals.h>
#include <ide/projectexplorer/ProjectElementItem.h>
#include <ide/projectexplorer/ProjectWindow.h>

#include <QBoxLayout>
#include <QFileInfo>
#include <QSignalMapper>

// The QPointer turns null by itself once the window is destroyed, so users must test it before
// each use.
QPointer<PendingChangesWindow> pendingChangesWindow;

namespace {

// The flags of a change to deal with.
constexpr int kPendingFlags = SourceControlStatusFlag::StatusModified | SourceControlStatusFlag::StatusUpdateAvailable |
                              SourceControlStatusFlag::StatusConflict | SourceControlStatusFlag::StatusRemoved |
                              SourceControlStatusFlag::StatusAdded;

// Both halves must hold: a Controlled file with Modified and Conflict set is pending, a Controlled
// file with none of these flags is not, and a file in another state is not pending whatever its
// flags say.
bool isPending(const SourceControlItemStatus &status)
{
    return status.state == SourceControlItemState::Controlled && (status.flags & kPendingFlags);
}

// A null name or an icon that is not found gives an empty QIcon, so callers can pass on a lookup
// result without testing it.
QIcon iconNamed(const char *name)
{
    const QIcon *icon = name ? iconPixmap(QLatin1String(name)) : nullptr;
    return icon ? *icon : QIcon();
}

} // namespace

// Handing the list to the base constructor appends the row at the end, and setStatus then fills it
// the same way as a later update does.
PendingChangesItem::PendingChangesItem(QTreeWidget *list, const SourceControlItemStatus &status)
    : CorvelTreeWidgetItem(list)
{
    setStatus(status);
}

void PendingChangesItem::setStatus(const SourceControlItemStatus &status)
{
    // The window finds the explorer item through this copy's remoteName, so it has to be replaced
    // together with the visible texts.
    record = status;
    // Only the part after the last slash is shown: "trunk/src/main.cpp" gives "main.cpp".
    setText(0, QFileInfo(status.remoteName).fileName());
    setIcon(0, QIcon(status.stateIcon));
    setText(1, status.statusText);
    setIcon(1, iconNamed(SourceControlItemStatus::overlayIconName(
                   SourceControlItemStatus::overlayFor(status.state, status.flags))));
    setText(2, status.lastAuthor);
    setText(3, relativeDisplacement(status));
}

PendingChangesWindow::PendingChangesWindow(const QString &caption, const QIcon &icon, const char *dockWindowName,
                                           QWidget *parent, const char *name)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name)
{
    // This action does not depend on the selection, so itemSelectionChanged leaves its enabled
    // state alone.
    logCommand = new CorvelAction(QStringLiteral("Show Source Control Log"), iconNamed("Log"),
                                  QStringLiteral("&Show Source Control Log"), QKeySequence(), this,
                                  "VersionControlShowLog");
    logCommand->setStatusTip(QStringLiteral("Shows the source control log."));

    // The strip's Compare works on this window's rows, not on the explorer's current item.
    auto *mainCompare = ideActions ? qobject_cast<Q3Action *>(ideActions->actionByName(QStringLiteral("SourceControlCompare")))
                                   : nullptr;
    compareCommand = new CorvelAction(mainCompare ? mainCompare->text() : QStringLiteral("Compare"),
                                      mainCompare ? mainCompare->iconSet() : QIcon(),
                                      mainCompare ? mainCompare->menuText() : QStringLiteral("&Compare"), QKeySequence(),
                                      this, "PendingChangesCompare");

    // One mapper serves all the operation actions: each is registered under its code, and runVCS
    // receives that code.
    mapper = new QSignalMapper(this);
    for (int code = 0; code < ActionCount; ++code) {
        Q3Action *main = ideActions ? ideActions->sourceControlActions[code] : nullptr;
        // The slot stays null when the main window has no action for the code, which is why later
        // uses of the array test the entry first.
        if (!main)
            continue;
        // The copies get their own object names: "SourceControlCommit" would become
        // "PendingChangesCommit".
        const QString name = main->objectName().replace(QLatin1String("SourceControl"), QLatin1String("PendingChanges"));
        // The copy takes text and icon from the main action but an empty key sequence, so it does
        // not claim the same shortcut a second time.
        actions[code] = new CorvelAction(main->text(), main->iconSet(), main->menuText(), QKeySequence(), this,
                                         name.toLatin1().constData());
        connect(actions[code], &Q3Action::activated, mapper, qOverload<>(&QSignalMapper::map));
        mapper->setMapping(actions[code], code);
    }
    // This needs a second loop because an operation's immediate variant has a higher code and does
    // not exist yet when the plain action is made.
    for (int operation = 0; operation < SourceControl::OperationCount; ++operation)
        if (actions[operation])
            actions[operation]->setShiftAction(actions[operation | SourceControl::ImmediateFlag]);

    GUIBuilder::populate(dockToolbar(), QStringLiteral("PendingChangesStrip"));

    view = new PendingChangesListView(this);
    view->setObjectName(QStringLiteral("PendingChangesList"));
    view->setAllColumnsShowFocus(true);
    view->setEmptyMessage(QStringLiteral("No Changes"), 0, -1);
    view->setOverlayFlag(true);
    view->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Status"), QStringLiteral("Author"),
                           QStringLiteral("Path")});
    // Without sorting, rows stay in the order they were added, which is also the order
    // selectedExplorerItems returns.
    view->setSortingEnabled(false);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setRootIsDecorated(false);
    // With this policy Qt emits customContextMenuRequested, to which the menu slot is connected
    // below.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    contentLayout()->addWidget(view, 100);
    setFocusProxy(view);

    connect(view, &QTreeWidget::itemSelectionChanged, this, &PendingChangesWindow::itemSelectionChanged);
    connect(view, &QTreeWidget::itemDoubleClicked, this, &PendingChangesWindow::itemDoubleClicked);
    connect(view, &QWidget::customContextMenuRequested, this, &PendingChangesWindow::customContextMenuRequested);
    connect(logCommand, &Q3Action::activated, this, &PendingChangesWindow::showLog);
    connect(compareCommand, &Q3Action::activated, this, &PendingChangesWindow::compareSelected);
    connect(mapper, &QSignalMapper::mappedInt, this, &PendingChangesWindow::runVCS);
    // No selection signal has come yet, so the slot is called once to set the initial enabled
    // states. It reads the view, the actions and compareCommand, so all of them must exist by now.
    itemSelectionChanged();
}

PendingChangesWindow::~PendingChangesWindow() = default;

void PendingChangesWindow::updateEntry(const SourceControlItemStatus &status)
{
    // An unknown name yields null. In the branch below, removing a missing key and deleting null
    // then do nothing, so a file that never had a row needs no special case.
    PendingChangesItem *row = entries.value(status.remoteName);
    if (!isPending(status)) {
        entries.remove(status.remoteName);
        // Deleting the item also takes it out of the tree; its map entry has to go with it, or
        // entry() would return a dangling pointer.
        delete row;
        return;
    }
    // A row that stays keeps its place and follows the file's new state.
    if (row)
        row->setStatus(status);
    else
        entries.insert(status.remoteName, new PendingChangesItem(view, status));
}

void PendingChangesWindow::clear()
{
    // The view deletes the rows and the map only points to them, so the two must be emptied
    // together.
    view->clear();
    entries.clear();
}

// Walks all rows instead of asking for selectedItems, to keep the list's order. A selected file
// without an explorer item is skipped, so the result can be shorter than the selection, and it is
// empty without a project window.
QList<ProjectElementItem *> PendingChangesWindow::selectedExplorerItems() const
{
    QList<ProjectElementItem *> items;
    for (int index = 0; projectWindow && index < view->topLevelItemCount(); ++index) {
        auto *row = static_cast<PendingChangesItem *>(view->topLevelItem(index));
        if (!row->isSelected())
            continue;
        if (ProjectElementItem *item = projectWindow->itemForRepositoryName(row->status().remoteName))
            items << item;
    }
    return items;
}

void PendingChangesWindow::itemDoubleClicked(QTreeWidgetItem *item, int)
{
    auto *row = static_cast<PendingChangesItem *>(item);
    ProjectElementItem *explorerItem = row && projectWindow ? projectWindow->itemForRepositoryName(row->status().remoteName)
                                                            : nullptr;
    if (!explorerItem)
        return;
    // A modified file is compared with the revision it came from, any other with the newest.
    const bool modified = row->status().flags & SourceControlStatusFlag::StatusModified;
    projectWindow->compareWithRepository(explorerItem, modified ? QString() : QStringLiteral("HEAD"));
}

void PendingChangesWindow::compareSelected()
{
    // The current row need not be selected, for instance after a Ctrl+click has deselected it;
    // then the first selected row is taken, and with no selection nothing happens.
    QTreeWidgetItem *row = view->currentItem();
    if (!row || !row->isSelected()) {
        const QList<QTreeWidgetItem *> selected = view->selectedItems();
        row = selected.isEmpty() ? nullptr : selected.first();
    }
    if (row)
        itemDoubleClicked(row, 0);
}

void PendingChangesWindow::customContextMenuRequested(const QPoint &position)
{
    CorvelPopupMenu menu(this, "PendingChangesMenu");
    // The menu's order, with -1 standing for a separator; operations without an action are left
    // out.
    const int layout[] = {SourceControl::Commit, SourceControl::Update,  SourceControl::Revert, -1,
                          SourceControl::Resolved, -1,                   SourceControl::Lock,   SourceControl::Unlock,
                          -1,                    SourceControl::Add,     SourceControl::Remove};
    for (int code : layout) {
        if (code < 0)
            menu.addSeparator();
        else if (actions[code])
            actions[code]->addTo(&menu);
    }
    clearShortcuts(&menu);
    // For an item view the signal's position is in viewport coordinates, so it is mapped from the
    // viewport and not from the window.
    execMenuForId(&menu, view->viewport()->mapToGlobal(position));
}

void PendingChangesWindow::showLog()
{
    SourceControl::instance().showLog();
}

void PendingChangesWindow::runVCS(int code)
{
    if (projectWindow)
        projectWindow->runSourceControlOperationOnItems(code, selectedExplorerItems());
}

void PendingChangesWindow::itemSelectionChanged()
{
    // The counts start at zero, so without a project window all operation actions end up disabled.
    std::array<int, 57> counts{};
    if (projectWindow)
        counts = projectWindow->countOperations(selectedExplorerItems());
    for (int code = 0; code < ActionCount; ++code) {
        // Codes with the same base operation share one count and are enabled or disabled together.
        // The range test comes first so that a base outside the operations never reads the array.
        const int operation = baseOperation(code);
        if (actions[code])
            actions[code]->setEnabled(operation < SourceControl::OperationCount && counts[size_t(operation)] > 0);
    }
    compareCommand->setEnabled(!view->selectedItems().isEmpty());
}
