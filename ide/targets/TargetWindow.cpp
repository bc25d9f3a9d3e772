/*
 * Lists debug targets in a dock window and turns toolbar, menu and row events into calls on the
 * selected or the connected target. Connecting and disconnecting go through the main window, which
 * is also asked each time which target is connected, so no second record of that is kept here.
 * Selection changes, connects, disconnects and refresh() lead to targetSelectionChanged(), which
 * moves the property filter to the selected target and then updates the actions, the properties
 * window and the rows. Separately, a timer polls one row per tick for presence. The project system
 * and the properties window point into the targets, so the destructor detaches both.
 */
#include "TargetWindow.h"
#include "ConnectionSelector.h"
#include "TargetInterfaceListViewItem.h"

#include <mainwindow/ChooserMenu.h>
#include <mainwindow/HalvaneWindow.h>
#include <mainwindow/WindowLookups.h>
#include <projectexplorer/ProjectWindow.h>
#include <properties/PropertiesWindow.h>

#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/SimplePropertiesDialog.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelListView.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Header.h>
#include <gui/frames/WidgetStrip.h>
#include <base/core/HException.h>
#include <base/loadfile/LoadFileFactory.h>
#include <project/ProjectSystemHelpers.h>
#include <project/StandardProjectSystem.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValueList.h>
#include <target/items/TargetWindowPropertyValue.h>
#include <target/core/TargetInterface.h>
#include <target/core/TargetInterfaceFactory.h>
#include <target/core/TargetInterfacePropertyValue.h>
#include <target/memory/TargetMemoryInterface.h>

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QDomElement>
#include <QLabel>
#include <QTimerEvent>

#include <algorithm>

// The constructor does not set this, and the destructor clears it only when it points at the
// window being destroyed. Static code such as selectedTargetInterface() must therefore test it for
// null.
TargetWindow *targetWindow = nullptr;

namespace {
// Indexed by Action, so the order must match the enum exactly. The array is sized by ActionCount,
// so an enum value added without a name here would leave a null pointer at the end instead of a
// compile error.
const char *const actionNames[TargetWindow::ActionCount] = {
    "TargetProperties", "TargetConnectSelected", "TargetDisconnectSelected", "TargetDisconnectConnected",
    "TargetReconnectSelected", "TargetReconnectConnected", "TargetResetSelected", "TargetResetConnected",
    "BlankCheckAllConnected", "EraseAllConnected", "EraseMemoryRangeConnected", "LockAllConnected",
    "LockMemoryRangeConnected", "UnlockAllConnected", "UnlockMemoryRangeConnected", "ExploreSelectedTarget",
    "ProgramConnectedTarget",
};

// The capability bits of a target's interface kind that the commands need.
enum Capability : unsigned {
    // Each value is a single bit tested with &. A kind of 0x900, for example, holds 0x100 and
    // 0x800, so it passes for CanEraseRange and CanEraseAll and fails for CanReset.
    CanReset = 0x10, CanEraseRange = 0x100, CanEraseAll = 0x800, CanLockRange = 0x2000, CanLockAll = 0x4000,
    CanUnlockRange = 0x8000, CanUnlockAll = 0x10000, CanBlankCheck = 0x80000,
};


// Null counts as not connected, so callers can pass the result of a lookup without checking it
// first.
bool isConnected(TargetInterface *target)
{
    return target && target->connected();
}

// Null has no capabilities. Any common bit is enough, so pass one Capability at a time: a mask of
// two would be met by either of them.
bool hasCapability(TargetInterface *target, unsigned bit)
{
    return target && (target->interfaceKind() & bit);
}
}

bool TargetWindow::backgroundScanOn()
{
    // Asked for on every use and not stored in the window, so the timer and the selection handler
    // go by the setting as it is at that moment.
    return windowSettingOn("Environment/Targets Window/Background Target Scan");
}

TargetWindow::TargetWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                           const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, flags)
{
    // Also indexed by Action. SLOT() strings are matched by name at run time, so a misspelt or
    // renamed slot still compiles and leaves its action doing nothing.
    static const char *const handlers[ActionCount] = {
        SLOT(targetProperties()), SLOT(connectSelectedTargetInterface()), SLOT(disconnectSelectedTargetInterface()),
        SLOT(disconnectConnectedTargetInterface()), SLOT(reconnectSelectedTargetInterface()),
        SLOT(reconnectConnectedTargetInterface()), SLOT(resetSelectedTargetInterface()),
        SLOT(resetConnectedTargetInterface()), SLOT(blankCheckAllConnectedTargetInterface()),
        SLOT(eraseAllConnectedTargetInterface()), SLOT(eraseRangeConnectedTargetInterface()),
        SLOT(lockAllConnectedTargetInterface()), SLOT(lockRangeConnectedTargetInterface()),
        SLOT(unlockAllConnectedTargetInterface()), SLOT(unlockRangeConnectedTargetInterface()),
        SLOT(exploreSelectedTargetInterface()), SLOT(showProgrammingDialog()),
    };
    // A null entry selects the constructor without an icon in the loop below. The first eight
    // actions have icons; the nine from BlankCheckAllConnected on have text only.
    static const char *const icons[ActionCount] = {
        "Properties", "TargetConnect", "TargetDisconnect", "TargetDisconnect", "TargetReconnect", "TargetReconnect",
        "DebugReset", "DebugReset", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    for (int i = 0; i < ActionCount; ++i) {
        actions[i] = icons[i] ? new CorvelAction(catalogueIcon(icons[i]), this, actionNames[i])
                              : new CorvelAction(this, actionNames[i]);
        connect(actions[i], SIGNAL(activated()), this, handlers[i]);
        // Starting state only: updateActions(), reached at the end of the constructor, sets every
        // action but TargetProperties. That one stays enabled, and targetProperties() itself
        // returns when there is nothing to show.
        actions[i]->setEnabled(i == TargetProperties || i == TargetConnectSelected || i == TargetDisconnectSelected);
    }
    GUIBuilder::populate(dockToolbar(), QStringLiteral("TargetWindowStrip"));

    view = new CorvelListView(this, "TargetsList");
    // The single column has no title and its header is hidden, so the view looks like a plain
    // list. LastColumn mode stretches that column over the full width.
    view->addColumn(QString());
    view->header()->hide();
    view->setAllColumnsShowFocus(true);
    view->setResizeMode(Q3ListView::LastColumn);
    view->setSorting(0, true);
    view->setItemMargin(1);
    contentLayout()->addWidget(view, 100);
    // Focus given to the window or to its toolbar lands in the list, so the keyboard works on the
    // rows at once.
    setFocusProxy(view);
    dockToolbar()->setFocusProxy(view);
    connect(view, qOverload<>(&Q3ListView::selectionChanged), this, &TargetWindow::targetSelectionChanged);
    connect(view, &Q3ListView::contextMenuRequested, this, &TargetWindow::contextMenuRequested);
    connect(view, qOverload<Q3ListViewItem *, int>(&Q3ListView::itemRenamed), this, &TargetWindow::itemRenamed);
    // Double click and Return call the slot directly, not through the action, so the action's
    // enabled state plays no part. Having no selection is caught by the null test in
    // connectTarget().
    connect(view, qOverload<Q3ListViewItem *>(&Q3ListView::doubleClicked), this,
            &TargetWindow::connectSelectedTargetInterface);
    connect(view, &Q3ListView::returnPressed, this, &TargetWindow::connectSelectedTargetInterface);

    connectMenu = new CorvelPopupMenu(this, "ConnectMenu");
    GUIBuilder::registerObject(connectMenu);
    // The menu is empty until it is opened; targetMenuAboutToShow() fills it anew each time.
    connect(connectMenu, &QMenu::aboutToShow, this, &TargetWindow::targetMenuAboutToShow);
    if (Q3Action *find = registeredAction("TargetFindConnection"))
        connect(find, &Q3Action::activated, this, &TargetWindow::findTargetConnection);

    // A target's value that changes what the window shows (a type, a divider) asks it to refresh.
    TargetInterfacePropertyValue::targetsWindow = this;
    // Called by hand because no selection signal has come yet. It uses the view and the actions,
    // so it has to stay after both have been made.
    targetSelectionChanged();
    scanIndex = 0;
    // One row is polled every 200 ms, so a given row's turn comes round after 200 ms times the
    // number of rows: with ten rows, every two seconds.
    startTimer(200);
}

TargetWindow::~TargetWindow()
{
    if (targetWindow == this)
        targetWindow = nullptr;
    // The filter is one of the targets, and the project system keeps a plain pointer to it. The
    // window's members are freed after this body, so the pointer has to be taken out here.
    if (projectSystem && registeredFilter)
        dropRegisteredFilter();
    // The shown values lead into this window's targets.
    if (propertiesWindow)
        propertiesWindow->clearProperties(QStringLiteral("target-properties"));
}

QString TargetWindow::defaultDockSite(const QString &perspective)
{
    return perspective == QLatin1String("Standard") ? QStringLiteral("*DockRightMiddle")
                                                    : QStringLiteral("DockRightMiddle");
}

void TargetWindow::saveSession(QDomDocument &, QDomElement &element, const QString &)
{
    // All six are stored as text, even when empty. The attribute names must match those in
    // restoreSession().
    element.setAttribute(QStringLiteral("programMemoryInterface"), programMemoryInterface);
    element.setAttribute(QStringLiteral("programFileName"), programFileName);
    element.setAttribute(QStringLiteral("programFileType"), programFileType);
    element.setAttribute(QStringLiteral("programLoadAddress"), programLoadAddress);
    element.setAttribute(QStringLiteral("programSize"), programSize);
    element.setAttribute(QStringLiteral("programAction"), programAction);
}

void TargetWindow::restoreSession(QDomDocument &, const QDomElement &element, const QString &)
{
    // An attribute that is absent reads as an empty string, so a session without these entries
    // clears the remembered choices instead of keeping the current ones.
    programMemoryInterface = element.attribute(QStringLiteral("programMemoryInterface"));
    programFileName = element.attribute(QStringLiteral("programFileName"));
    programFileType = element.attribute(QStringLiteral("programFileType"));
    programLoadAddress = element.attribute(QStringLiteral("programLoadAddress"));
    programSize = element.attribute(QStringLiteral("programSize"));
    programAction = element.attribute(QStringLiteral("programAction"));
}

void TargetWindow::resetTarget(TargetInterface *target)
{
    // Passes false for both flags, unlike the reset made before a memory operation, which passes
    // true for both.
    if (isConnected(target))
        target->resetTarget(false, false);
}

HalvaneWindow *TargetWindow::mainWindow() const
{
    // Null when there is no shell window or when it is of another class, so each caller tests the
    // result.
    return qobject_cast<HalvaneWindow *>(corvelWindow);
}

TargetInterface *TargetWindow::connectedTarget() const
{
    HalvaneWindow *window = mainWindow();
    return window ? window->connectedTargetInterface() : nullptr;
}

TargetInterfaceListViewItem *TargetWindow::currentTargetItem() const
{
    // Null when no row is current or when the current row is not a target row.
    return dynamic_cast<TargetInterfaceListViewItem *>(view->currentItem());
}

QList<TargetInterfaceListViewItem *> TargetWindow::items() const
{
    // A snapshot of the top-level rows in display order. The row pointers are borrowed from the
    // view, so don't keep the list beyond a change that deletes rows.
    QList<TargetInterfaceListViewItem *> rows;
    for (Q3ListViewItem *row = view->firstChild(); row; row = row->nextSibling())
        if (auto *item = dynamic_cast<TargetInterfaceListViewItem *>(row))
            rows.append(item);
    return rows;
}

void TargetWindow::updateActions()
{
    TargetInterfaceListViewItem *current = currentTargetItem();
    TargetInterface *selected = current ? current->target() : nullptr;
    TargetInterface *connectedOne = connectedTarget();
    const bool loading = corvelWindow && corvelWindow->targetBusy();
    const int mode = corvelWindow ? corvelWindow->debugSessionState() : 0;
    // Session states 2 and 3 count as busy, as does a load in progress. contextMenuFor() tests the
    // same two states before it offers file transfers, so keep the two in step.
    const bool busy = loading || mode == 2 || mode == 3;
    const bool selectedOn = isConnected(selected);
    const bool connectedOn = isConnected(connectedOne);
    const auto set = [this](Action which, bool enabled) { actions[which]->setEnabled(enabled); };
    // The template puts the blank before a name itself.
    const auto name = [](TargetInterface *target) { return target ? target->targetName() : QString(); };
    set(TargetConnectSelected, selected && !selectedOn);
    // A null target gives an empty name, so the menu text then carries no target name.
    actions[TargetConnectSelected]->setMenuTextArgument(name(selected));
    set(TargetDisconnectSelected, selectedOn && !loading);
    set(TargetDisconnectConnected, connectedOn && !loading);
    actions[TargetDisconnectConnected]->setMenuTextArgument(name(connectedOne));
    set(TargetReconnectSelected, selectedOn && !loading);
    set(TargetReconnectConnected, connectedOn && !loading);
    actions[TargetReconnectConnected]->setMenuTextArgument(name(connectedOne));
    set(TargetResetSelected, selectedOn && hasCapability(selected, CanReset));
    set(TargetResetConnected, connectedOn && !busy && hasCapability(connectedOne, CanReset));
    actions[TargetResetConnected]->setMenuTextArgument(name(connectedOne));
    // True only with a selected target, since isConnected() refuses null. The last line of this
    // method relies on that when it calls applicableLoaders() on the selected target.
    const bool memoryCommands = selectedOn && !busy;
    set(EraseAllConnected, memoryCommands && hasCapability(selected, CanEraseAll));
    set(BlankCheckAllConnected, memoryCommands && hasCapability(selected, CanBlankCheck));
    set(LockAllConnected, memoryCommands && hasCapability(selected, CanLockAll));
    set(UnlockAllConnected, memoryCommands && hasCapability(selected, CanUnlockAll));
    set(EraseMemoryRangeConnected, memoryCommands && hasCapability(selected, CanEraseRange));
    set(LockMemoryRangeConnected, memoryCommands && hasCapability(selected, CanLockRange));
    set(UnlockMemoryRangeConnected, memoryCommands && hasCapability(selected, CanUnlockRange));
    set(ExploreSelectedTarget, selected && !selectedOn && !busy && availableJTAG(selected));
    set(ProgramConnectedTarget, memoryCommands && !selected->applicableLoaders().isEmpty());
}

PropertyValueList *TargetWindow::propertiesFor(TargetInterfaceListViewItem *item)
{
    if (!item)
        return nullptr;
    std::vector<PropertyValue *> values;
    // The target appends its values in its own order, and the list keeps that order.
    item->target()->properties(values);
    // The values a target makes for the occasion go with the list; its own stay.
    auto *list = new PropertyValueList(0);
    for (PropertyValue *value : values)
        list->append(value);
    return list;
}

void TargetWindow::showSelectedProperties()
{
    if (!propertiesWindow)
        return;
    // Owns the list for this call only. On return it frees the values the target made for the
    // occasion, while the target's own values live on.
    std::unique_ptr<PropertyValueList> values(propertiesFor(currentTargetItem()));
    // No row is selected: the page is cleared so that it doesn't go on showing the values of the
    // previous target.
    if (!values) {
        propertiesWindow->clearProperties(QStringLiteral("target-properties"));
        return;
    }
    // Values with autoDelete() set are left out because they die with the temporary list on
    // return, while the properties window goes on using what it was given. The wrappers call
    // save() through this window, which is one more reason for the destructor to clear the page.
    auto *shown = new PropertyValueList(1);
    for (PropertyValue *value : *values)
        if (!value->autoDelete())
            shown->append(new TargetWindowPropertyValue(value, [this] { save(); }));
    propertiesWindow->setProperties(QStringLiteral("target-properties"), this, tr("Target Properties"), shown, false);
}

void TargetWindow::targetProperties()
{
    TargetInterfaceListViewItem *item = currentTargetItem();
    std::unique_ptr<PropertyValueList> values(propertiesFor(item));
    if (!values || values->empty())
        return;
    // Declared after the list, so the dialog is destroyed first and never outlives the values it
    // edits.
    SimplePropertiesDialog dialog(item->text(0) + QLatin1String(" Properties"), corvelWindow, values.get());
    dialog.setCaption(tr("Target Properties"));
    // Lets refresh() repaint the pages when an edit in the running dialog changes what other
    // values show. It points to a local object, so it is reset as soon as exec() returns.
    propertiesDialog = &dialog;
    dialog.exec();
    propertiesDialog = nullptr;
    // Runs however the dialog was closed, since the result of exec() is not looked at.
    save();
}

void TargetWindow::connectTarget(TargetInterface *target)
{
    HalvaneWindow *window = mainWindow();
    if (!target || !window)
        return;
    // A refused connection (no active project, no executable) goes on to the caller, so that the
    // explore command gives back its borrowed target before the main loop shows it.
    window->connectTargetInterface(target, true, projectWindow ? projectWindow->activeProjectElement() : nullptr,
                                   window->buildConfiguration());
    // Reached only when the connection did not throw; the actions, icons and properties then
    // follow the new state.
    targetSelectionChanged();
}

void TargetWindow::disconnectTarget(TargetInterface *target)
{
    HalvaneWindow *window = mainWindow();
    if (!isConnected(target) || !window)
        return;
    // A null target asks the main window to disconnect. It is not told which one, so the argument
    // of this method serves only as a guard: a target that isn't connected must not end another
    // one's connection.
    window->connectTargetInterface(nullptr, true, nullptr, QString());
    targetSelectionChanged();
}

TargetInterface *TargetWindow::findTarget(const QString &name) const
{
    for (TargetInterfaceListViewItem *item : items())
        if (item->target()->targetName() == name)
            return item->target();
    return nullptr;
}

TargetInterface *TargetWindow::selectedTargetInterface()
{
    // Static, so it goes through the global window and gives null when there is none.
    TargetInterfaceListViewItem *item = targetWindow ? targetWindow->currentTargetItem() : nullptr;
    return item ? item->target() : nullptr;
}

void TargetWindow::setProjectSystem(StandardProjectSystem *system)
{
    // Must come before projectSystem is replaced, because dropRegisteredFilter() works on the
    // system held at that moment.
    if (projectSystem && registeredFilter)
        dropRegisteredFilter();
    // Without this reset, followSelectedTargetFilter() would find the filter unchanged and return
    // early, and the new system would never get it.
    registeredFilter = nullptr;
    projectSystem = system;
    followSelectedTargetFilter();
    QStringList names;
    for (TargetInterfaceListViewItem *item : items()) {
        // Runs for a null system too, so that the targets let go of the solution that was closed.
        // Only the list of names below needs a system.
        item->target()->setProjectSystem(system);
        names.append(item->target()->targetName());
    }
    if (!system)
        return;
    if (PropertyClass *connection = system->findPropertyClass(QStringLiteral("debug_target_connection")))
        connection->setEnumeration(names);
}

void TargetWindow::refresh()
{
    targetSelectionChanged();
    // Set only while the properties dialog is open; its pages may show a value that has just
    // changed.
    if (propertiesDialog)
        propertiesDialog->repaintPages();
}

CorvelPopupMenu *TargetWindow::targetMenu()
{
    return connectMenu;
}

TargetInterfaceListViewItem *TargetWindow::listViewItemFor(TargetInterface *target)
{
    for (TargetInterfaceListViewItem *item : items())
        if (item->target() == target)
            return item;
    return nullptr;
}

void TargetWindow::ensureTargetInterfaceVisible(TargetInterface *target)
{
    // A null target, or one without a row, leaves the current row as it is.
    if (TargetInterfaceListViewItem *item = target ? listViewItemFor(target) : nullptr) {
        view->setCurrentItem(item);
        view->ensureItemVisible(item);
    }
}

void TargetWindow::connectSelectedTargetInterface()
{
    connectTarget(selectedTargetInterface());
}

void TargetWindow::reconnectSelectedTargetInterface()
{
    // Reconnecting is the same call as connecting. Only the action differs: it is enabled when the
    // target is already connected, where the connect action is disabled.
    connectSelectedTargetInterface();
}

void TargetWindow::reconnectConnectedTargetInterface()
{
    connectTarget(connectedTarget());
}

void TargetWindow::disconnectSelectedTargetInterface()
{
    disconnectTarget(selectedTargetInterface());
}

void TargetWindow::disconnectConnectedTargetInterface()
{
    // Unlike disconnectTarget(), this asks for the disconnect without testing first whether a
    // target is connected.
    if (HalvaneWindow *window = mainWindow())
        window->connectTargetInterface(nullptr, true, nullptr, QString());
    targetSelectionChanged();
}

void TargetWindow::connectTargetInterfaceByIndex(int index)
{
    const QList<TargetInterfaceListViewItem *> rows = items();
    // The index counts target rows in display order, as items() returns them. An index out of
    // range, such as -1, is ignored.
    if (index >= 0 && index < rows.size())
        connectTarget(rows[index]->target());
}

void TargetWindow::resetSelectedTargetInterface()
{
    resetTarget(connectedTarget());
}

void TargetWindow::resetConnectedTargetInterface()
{
    resetTarget(connectedTarget());
}

void TargetWindow::changeConnectedMemory(void (TargetInterface::*operation)())
{
    TargetInterface *target = connectedTarget();
    if (!isConnected(target))
        return;
    // The reset comes first so that the operation starts from a freshly reset target. If either
    // call throws, the rest is skipped and the exception goes on to the caller.
    target->resetTarget(true, true);
    (target->*operation)();
    // The memory windows may still show contents read before the operation, so they are told that
    // these no longer hold.
    if (corvelWindow)
        corvelWindow->emit_invalidateMemoryWindows();
}

void TargetWindow::eraseAllConnectedTargetInterface()
{
    changeConnectedMemory(&TargetInterface::eraseAll);
}

void TargetWindow::lockAllConnectedTargetInterface()
{
    changeConnectedMemory(&TargetInterface::lockAll);
}

void TargetWindow::unlockAllConnectedTargetInterface()
{
    changeConnectedMemory(&TargetInterface::unlockAll);
}

void TargetWindow::blankCheckAllConnectedTargetInterface()
{
    TargetInterface *target = connectedTarget();
    if (!isConnected(target))
        return;
    // The same reset as in changeConnectedMemory(), which isn't used here because it takes
    // operations without a result and invalidates the memory windows.
    target->resetTarget(true, true);
    // A target without a blank check throws, and the main loop shows its message.
    if (target->blankCheck())
        CorvelMessageBox::ask(CorvelMessageBox::Success, QStringLiteral("Target System"),
                              QStringLiteral("Device is blank"), QStringLiteral("The target device is blank."),
                              CorvelDialog::Ok | CorvelDialog::DefaultButton);
    else
        CorvelMessageBox::ask(CorvelMessageBox::Warning, QStringLiteral("Target System"),
                              QStringLiteral("Device is not blank"), QStringLiteral("The target device is not blank!"),
                              CorvelDialog::Ok | CorvelDialog::DefaultButton);
}

void TargetWindow::toggleFavorite()
{
    if (TargetInterfaceListViewItem *item = currentTargetItem()) {
        item->setFavorite(!item->isFavorite());
        view->sort();
    }
}

void TargetWindow::dropRegisteredFilter()
{
    // Needs a project system, so test for one before calling. Every entry equal to the filter is
    // removed, and having none is harmless. registeredFilter itself is left as it was, for the
    // caller to reset or replace.
    std::vector<PropertyValueFilter *> &filters = projectSystem->propertyFilters;
    filters.erase(std::remove(filters.begin(), filters.end(), registeredFilter), filters.end());
}

void TargetWindow::followSelectedTargetFilter()
{
    TargetInterfaceListViewItem *item = currentTargetItem();
    // A cast across to a second base class: targets that don't filter property values give null,
    // just as an empty selection does.
    PropertyValueFilter *filter = item ? dynamic_cast<PropertyValueFilter *>(item->target()) : nullptr;
    // Returning when nothing changed keeps the same filter from being registered twice, as this
    // runs on every refresh and not just on a new selection.
    if (!projectSystem || filter == registeredFilter)
        return;
    if (registeredFilter)
        dropRegisteredFilter();
    // Moving from a filtering target to one that doesn't filter removes the old entry, stores null
    // here and adds nothing.
    registeredFilter = filter;
    if (filter)
        projectSystem->addPropertyValueFilter(filter);
}

void TargetWindow::targetSelectionChanged()
{
    followSelectedTargetFilter();
    updateActions();
    showSelectedProperties();
    // Read once, so that all rows in this pass go by the same setting.
    const bool scan = backgroundScanOn();
    for (TargetInterfaceListViewItem *item : items()) {
        item->updateIcon();
        item->repaint();
        item->updatePresent(scan);
    }
}

void TargetWindow::timerEvent(QTimerEvent *)
{
    const QList<TargetInterfaceListViewItem *> rows = items();
    if (rows.isEmpty())
        return;
    // Stepping before the test also copes with rows removed since the last tick: an index of 7
    // with three rows left becomes 8 and wraps to 0. Three rows are polled in the order 1, 2, 0.
    if (++scanIndex >= rows.size())
        scanIndex = 0;
    rows[scanIndex]->updatePresent(backgroundScanOn());
}

void TargetWindow::targetMenuAboutToShow()
{
    // Emptied first, or each opening would add another chooser below the last one.
    connectMenu->clear();
    addChooserToMenu(connectMenu, new ConnectionSelector(this, connectMenu, {}), 370, "TargetFindConnection");
}

void TargetWindow::findTargetConnection()
{
    QWidget *current = corvelWindow ? corvelWindow->currentWindow(true) : nullptr;
    // A tool window beside the main window rather than a pop-up: it stays until a match is chosen
    // or Escape closes it.
    showChooserPopup(new ConnectionSelector(this, nullptr, {}), current ? current : this, 400, 370,
                     Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
}

void TargetWindow::executeTargetInterfaceMenuEntry(int id)
{
    // Undoes the numbering in contextMenuFor(): id 1002 is extraEntries[2]. Ids below 1000 or past
    // the last entry are ignored.
    const int index = id - 1000;
    if (contextMenuTarget && index >= 0 && index < extraEntries.size())
        contextMenuTarget->runExtraScript(extraEntries[index]);
}

CorvelPopupMenu *TargetWindow::contextMenuFor(TargetInterfaceListViewItem *item)
{
    auto *menu = new CorvelPopupMenu(this, nullptr);
    TargetInterface *target = item ? item->target() : nullptr;
    // Used in two places: next to Copy when the menu is for a row, and below the new target entry
    // when it is for the empty part of the list. Paste stays disabled until a class name has been
    // copied.
    const auto addPaste = [this, menu] {
        menu->addAction(catalogueIcon("EditPaste"), QStringLiteral("&Paste"), this, &TargetWindow::paste)
            ->setEnabled(!clipboardClassName.isEmpty());
    };
    if (target) {
        // These are the window's shared actions. Their enabled state comes from the last
        // updateActions(), which went by the current row and not by the item passed in.
        for (Action entry :
             {TargetConnectSelected, ExploreSelectedTarget, TargetDisconnectSelected, TargetReconnectSelected})
            actions[entry]->addTo(menu);
        menu->addSeparator();
        actions[TargetResetSelected]->addTo(menu);
        // One capability decides whether the whole group appears; each entry is then enabled by
        // its own bit. A kind with only 0x100 shows all seven, with at most the range erase
        // enabled.
        if (hasCapability(target, CanEraseRange)) {
            menu->addSeparator();
            for (Action entry : {EraseAllConnected, EraseMemoryRangeConnected, BlankCheckAllConnected,
                                 LockAllConnected, LockMemoryRangeConnected, UnlockAllConnected,
                                 UnlockMemoryRangeConnected})
                actions[entry]->addTo(menu);
        }
        try {
            extraEntries = target->runExtrasScript();
        } catch (const HException &error) {
            // An extras script that fails costs the menu its extras, not the menu.
            extraEntries.clear();
            if (HalvaneWindow *window = mainWindow())
                window->displayError(QString::fromStdString(error.message), false);
        }
        // Kept together with extraEntries because the activated signal carries only an id, and the
        // handler needs both to know what to run and on which target.
        contextMenuTarget = target;
        for (int i = 0; i < extraEntries.size(); ++i)
            menu->insertItem(extraEntries[i], nullptr, nullptr, QKeySequence(), 1000 + i);
        connect(menu, &Q3PopupMenu::activated, this, &TargetWindow::executeTargetInterfaceMenuEntry);
        HalvaneWindow *window = mainWindow();
        const int mode = window ? window->debugSessionState() : 0;
        // File transfers need a connected target, at least one known load file type, and a session
        // state other than 2 or 3.
        if (window && window->loadFileFactory() && !window->loadFileFactory()->types.empty() && mode != 2 &&
            mode != 3 && target->connected()) {
            if (Q3Action *upload = registeredAction("TargetUploadConnected"))
                upload->addTo(menu);
            menu->addSeparator();
            // These submenus are looked up by object name among the main window's children, so the
            // names must match those given there. One that isn't found is left out.
            for (const char *name : {"TargetDownloadMenu", "TargetVerifyMenu"})
                if (auto *files = window->findChild<QMenu *>(QLatin1String(name)))
                    menu->insertItem(QLatin1String(name) == QLatin1String("TargetDownloadMenu")
                                         ? QStringLiteral("&Download File")
                                         : QStringLiteral("&Verify File"),
                                     files);
        }
        menu->addSeparator();
        menu->addAction(catalogueIcon("EditCopy"), QStringLiteral("&Copy"), this, &TargetWindow::copy);
        addPaste();
        // A connected target can be neither deleted nor renamed from here; the two entries stay
        // visible but disabled.
        const bool connectedRow = target->connected();
        menu->addAction(catalogueIcon("ActionDelete"), QStringLiteral("De&lete"), this, &TargetWindow::del)
            ->setEnabled(!connectedRow);
        menu->addAction(catalogueIcon("EditRenameSymbol"), QStringLiteral("Rena&me"), this, &TargetWindow::rename)
            ->setEnabled(!connectedRow);
        menu->addAction(catalogueIcon("Favorites"),
                        item->isFavorite() ? QStringLiteral("Forget &Favorite") : QStringLiteral("Make &Favorite"),
                        this, &TargetWindow::toggleFavorite);
    }
    HalvaneWindow *window = mainWindow();
    TargetInterfaceFactory *factory = window ? window->targetInterfaceFactory() : nullptr;
    if (factory && !factory->kinds().empty()) {
        auto *kinds = new CorvelPopupMenu(menu, "NewTargetInterfaceMenu");
        // The id is the position in kinds(), which is what newTarget() receives as its index.
        for (size_t i = 0; i < factory->kinds().size(); ++i)
            kinds->insertItem(factory->kinds()[i].displayName, nullptr, nullptr, QKeySequence(), int(i));
        connect(kinds, &Q3PopupMenu::activated, this, &TargetWindow::newTarget);
        menu->insertItem(QStringLiteral("&New Target Interface"), kinds);
        // Only for the empty part of the list, since a row's menu already has its Paste entry.
        // Without any kinds, the menu for the empty part has no Paste at all.
        if (!target)
            addPaste();
    }
    menu->addSeparator();
    // A child of the menu, like the submenu of kinds, so deleting the menu frees both.
    auto *admin = new CorvelPopupMenu(menu, "AdminMenu");
    admin->addAction(QStringLiteral("Re&store Default Targets"), this, &TargetWindow::restoreDefaultTargets);
    admin->addAction(QStringLiteral("E&xport Target Definitions To XML..."), this,
                     &TargetWindow::exportTargetDefinitions);
    admin->addAction(QStringLiteral("&Import Target Definitions From XML..."), this,
                     &TargetWindow::importTargetDefinitions);
    menu->insertItem(QStringLiteral("&Admin"), admin);
    if (target) {
        menu->addSeparator();
        actions[TargetProperties]->addTo(menu);
    }
    return menu;
}

void TargetWindow::contextMenuRequested(Q3ListViewItem *item, const QPoint &point, int)
{
    // A click on the empty part of the list gives a null item, and the menu then has no entries
    // that need a target.
    CorvelPopupMenu *menu = contextMenuFor(dynamic_cast<TargetInterfaceListViewItem *>(item));
    clearShortcuts(menu);
    execMenuForId(menu, point);
    // contextMenuFor() hands ownership to its caller, so the menu is freed here once it has run.
    delete menu;
}
