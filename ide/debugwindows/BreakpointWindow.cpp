/*
 * Builds the window, keeps its tree of groups and rows, and carries out the commands that add,
 * enable, disable or remove breakpoints. A command finds its rows by selection, by look-up or by
 * walking the tree, and as a rule changes them through setItemState, which announces the line
 * before the row changes. Repaints follow from breakpointsChanged, emitted here or by
 * updateEditorMarkers, which also applies the rows' states again. New rows go under activeGroup(),
 * which falls back to the default group, so both group pointers must be reset whenever their items
 * are deleted.
 */
#include "BreakpointWindow.h"
#include "BreakpointWindowRowOwner.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/MainWindowGlobals.h>

#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3Header.h>

#include <QBoxLayout>
#include <QInputDialog>

#include <settings/PropertyClass.h>

namespace {
const QString defaultGroupName = QStringLiteral("Breakpoints");
} // namespace

// A parent that is null or of another class leaves mainWindow null, which currentDebugger and
// isDebugging test for.
BreakpointWindow::BreakpointWindow(QWidget *parent)
    : CorvelDockWindow(QStringLiteral("&Breakpoints"), QIcon(), "BreakpointsWindow", parent, "$ide_breakpoint_window"),
      mainWindow(dynamic_cast<CorvelWindow *>(parent))
{
    processBreakpointWindow = this;
    rowOwner = std::make_unique<BreakpointWindowRowOwner>(this);
    // Registered before the list exists, so the owner is in place for the first row.
    BreakpointListItem::setOwner(rowOwner.get());
    buildToolStrip();
    list = new CorvelListView(this, "breakpoints-list");
    list->addColumn(QString());
    list->setAllColumnsShowFocus(true);
    list->header()->hide();
    list->header()->setClickEnabled(false);
    list->setResizeMode(Q3ListView::LastColumn);
    // Groups are created open and have no handles.
    list->setRootIsDecorated(false);
    list->setOverlayText(QStringLiteral("No breakpoints"), 3873, -1);
    contentLayout()->addWidget(list, 100);
    // Focus given to the dock or its toolbar lands in the list, so that Return reaches goToSource.
    setFocusProxy(list);
    dockToolbar()->setFocusProxy(list);
    connect(list, &Q3ListView::contextMenuRequested, this, &BreakpointWindow::contextMenuRequested);
    connect(list, qOverload<Q3ListViewItem *>(&Q3ListView::doubleClicked), this, &BreakpointWindow::doubleClicked);
    connect(list, &Q3ListView::returnPressed, this, &BreakpointWindow::goToSource);
    // The hidden "Breakpoints" group is there from the start, as the active group.
    defaultGroup();
    createPropertyClasses();
}

BreakpointWindow::~BreakpointWindow()
{
    // Parked rows are outside the list, so the list's own destruction would not free them.
    deleteParkedRows();
    if (processBreakpointWindow == this)
        processBreakpointWindow = nullptr;
    // The list is a child widget and dies in the base class destructor, after the member rowOwner
    // is gone, so no static pointer to that owner may be left. The comparison spares an owner
    // registered by another window.
    if (BreakpointListItem::owner() == rowOwner.get())
        BreakpointListItem::setOwner(nullptr);
}

// Looks at the top level and one level below it. The result is a separate list, so callers may
// change states, and thereby move rows out of the tree, while they loop over it.
QList<BreakpointListItem *> BreakpointWindow::breakpointRows() const
{
    QList<BreakpointListItem *> rows;
    for (Q3ListViewItem *top = list->firstChild(); top; top = top->nextSibling()) {
        if (top->rtti() == BreakpointListItem::Rtti)
            rows << static_cast<BreakpointListItem *>(top);
        for (Q3ListViewItem *row = top->firstChild(); row; row = row->nextSibling())
            if (row->rtti() == BreakpointListItem::Rtti)
                rows << static_cast<BreakpointListItem *>(row);
    }
    return rows;
}

// A name that is already taken gives the existing group, so asking twice never makes two groups.
BreakpointGroupItem *BreakpointWindow::createGroup(const QString &name)
{
    if (BreakpointGroupItem *group = findGroup(name))
        return group;
    auto *group = new BreakpointGroupItem(list, nullptr, true);
    group->setName(name);
    group->setOpen(true);
    return group;
}

// Creating the group also makes it the active one; a later call returns the kept pointer and
// leaves the active group alone.
BreakpointGroupItem *BreakpointWindow::defaultGroup()
{
    if (defaultGroupRow)
        return defaultGroupRow;
    defaultGroupRow = createGroup(defaultGroupName);
    // Hidden while empty, but createGroup may have found an existing group of that name with rows
    // in it, which must stay visible.
    defaultGroupRow->setVisible(defaultGroupRow->childCount() > 0);
    setActiveGroup(defaultGroupRow);
    return defaultGroupRow;
}

BreakpointGroupItem *BreakpointWindow::activeGroup()
{
    if (!activeGroupRow)
        setActiveGroup(defaultGroup());
    return activeGroupRow;
}

// Bold type marks the active group. The previous group is written to here, so it must still be
// alive: code that deletes it has to null activeGroupRow first. Null leaves no group active until
// activeGroup() is next called.
void BreakpointWindow::setActiveGroup(BreakpointGroupItem *group)
{
    if (activeGroupRow) {
        activeGroupRow->setBold(false);
        activeGroupRow->repaint();
    }
    activeGroupRow = group;
    if (group) {
        group->setBold(true);
        group->repaint();
    }
}

void BreakpointWindow::setActiveGroup()
{
    Q3ListViewItem *current = list->currentItem();
    if (current && current->rtti() == BreakpointGroupItem::Rtti)
        setActiveGroup(static_cast<BreakpointGroupItem *>(current));
}

void BreakpointWindow::newBreakpointGroup()
{
    bool confirmed = false;
    const QString name = QInputDialog::getText(nullptr, QStringLiteral("New Breakpoint Group"),
                                               QStringLiteral("Group name:"), QLineEdit::Normal, QString(), &confirmed);
    if (!confirmed)
        return;
    BreakpointGroupItem *group = createGroup(name);
    setActiveGroup(group);
    showRow(group);
}

// Selecting matters beyond display, since the commands for a single breakpoint or group work on
// the selected item.
void BreakpointWindow::showRow(Q3ListViewItem *row)
{
    list->setSelected(row, true);
    list->ensureItemVisible(row);
}

void BreakpointWindow::setGroupState(int state)
{
    Q3ListViewItem *selected = list->selectedItem();
    if (!selected || selected->rtti() != BreakpointGroupItem::Rtti)
        return;
    for (Q3ListViewItem *row = selected->firstChild(); row;) {
        // Fetched before the state change, because a removed row can leave the group and lose its
        // link to the next sibling.
        Q3ListViewItem *next = row->nextSibling();
        if (row->rtti() == BreakpointListItem::Rtti)
            setItemState(static_cast<BreakpointListItem *>(row), state);
        row = next;
    }
    emit breakpointsChanged();
}

void BreakpointWindow::enableBreakpointGroup()
{
    setGroupState(BreakpointListItem::Enabled);
}

void BreakpointWindow::disableBreakpointGroup()
{
    setGroupState(BreakpointListItem::Disabled);
}

void BreakpointWindow::deleteBreakpointGroup()
{
    Q3ListViewItem *selected = list->selectedItem();
    if (!selected || selected->rtti() != BreakpointGroupItem::Rtti)
        return;
    auto *group = static_cast<BreakpointGroupItem *>(selected);
    // The last two values are flags added to a button: No becomes 4 | 0x100 | 0x200 = 0x304,
    // making it the answer for both Enter and Escape.
    enum { Yes = 3, No = 4, Default = 0x100, Escape = 0x200 };
    CorvelMessageBox box(QString(), QStringLiteral("Confirm delete"),
                         QStringLiteral("Delete breakpoint group '") + group->name() + QStringLiteral("'?"),
                         CorvelMessageBox::Critical, Yes, No | Default | Escape, 0, nullptr, 0, this);
    if (box.exec() != Yes)
        return;
    // Rows are removed one by one while the group still exists, so the editors hear of each line
    // before its row goes.
    setGroupState(BreakpointListItem::Removed);
    // Reset directly, not through setActiveGroup, as the item is about to be deleted. The next
    // activeGroup() call then finds or makes a default group.
    if (activeGroupRow == group)
        activeGroupRow = nullptr;
    if (defaultGroupRow == group)
        defaultGroupRow = nullptr;
    delete group;
}

void BreakpointWindow::setAllStates(int state)
{
    for (BreakpointListItem *row : breakpointRows())
        setItemState(row, state);
    emit breakpointsChanged();
}

void BreakpointWindow::enableAllBreakpoints()
{
    setAllStates(BreakpointListItem::Enabled);
}

void BreakpointWindow::disableAllBreakpoints()
{
    setAllStates(BreakpointListItem::Disabled);
}

void BreakpointWindow::deleteAllBreakpoints()
{
    setAllStates(BreakpointListItem::Removed);
}

void BreakpointWindow::disableAddressBreakpoints()
{
    // Goes by the displayed text, so an expression the user typed with a leading 0x counts as
    // well.
    for (BreakpointListItem *row : breakpointRows())
        if (row->text(0).startsWith(QLatin1String("0x")))
            row->setState(BreakpointListItem::Disabled);
}

// The fields are filled before the row is enabled, because enabling announces its location and
// line. breakpointsChanged is left to the caller.
BreakpointListItem *BreakpointWindow::newRow(const Path &path, int line, const QString &expression)
{
    auto *row = new BreakpointListItem(activeGroup(), nullptr);
    row->location = path;
    row->line = line;
    row->expression = expression;
    row->updateText();
    enableNewRow(row);
    return row;
}

void BreakpointWindow::enableNewRow(BreakpointListItem *row)
{
    setItemState(row, BreakpointListItem::Enabled);
    showRow(row);
}

// Only Enabled creates a row: disabling or removing at a line without a breakpoint does nothing.
void BreakpointWindow::setBreakpoint(const Path &path, int line, int state)
{
    if (BreakpointListItem *row = findBreakpoint(path, line)) {
        setItemState(row, state);
        updateEditorMarkers();
    } else if (state == BreakpointListItem::Enabled) {
        newRow(path, line, QString());
        emit breakpointsChanged();
    }
}

void BreakpointWindow::setBreakpoint(const Path &path, int line, const QString &expression, int state)
{
    if (BreakpointListItem *row = findBreakpointByText(expression)) {
        setItemState(row, state);
        updateEditorMarkers();
    } else if (state == BreakpointListItem::Enabled) {
        newRow(path, line, expression);
        emit breakpointsChanged();
    }
}

void BreakpointWindow::setBreakpoint(uint64_t address, int state)
{
    if (BreakpointListItem *row = findBreakpointAtAddress(address)) {
        setItemState(row, state);
        updateEditorMarkers();
    } else if (state == BreakpointListItem::Enabled) {
        auto *row = new BreakpointListItem(activeGroup(), nullptr);
        // Address 4198400 becomes "0x401000"; the prefix is what disableAddressBreakpoints looks
        // for.
        row->expression = QStringLiteral("0x") + QString::number(address, 16);
        row->trigger = QStringLiteral("Execute");
        row->updateText();
        enableNewRow(row);
        emit breakpointsChanged();
    }
}

// No look-up comes first, so two calls for the same place give two rows.
void BreakpointWindow::setBreakpoint(const Path &path, int line, const QString &expression)
{
    newRow(path, line, expression);
}

// An existing row is removed whatever its state, so a disabled breakpoint is not enabled again but
// deleted.
void BreakpointWindow::toggleBreakpoint(const Path &path, int line)
{
    if (BreakpointListItem *row = findBreakpoint(path, line)) {
        setItemState(row, BreakpointListItem::Removed);
        emit breakpointsChanged();
    } else {
        setBreakpoint(path, line, BreakpointListItem::Enabled);
    }
}

void BreakpointWindow::toggleBreakpointEnable()
{
    // Exception rows too: their state is whether the exception is caught.
    Q3ListViewItem *selected = list->selectedItem();
    if (!selected || selected->rtti() != BreakpointListItem::Rtti)
        return;
    auto *row = static_cast<BreakpointListItem *>(selected);
    setItemState(row, row->state() == BreakpointListItem::Disabled ? BreakpointListItem::Enabled
                                                                   : BreakpointListItem::Disabled);
    updateEditorMarkers();
}

void BreakpointWindow::deleteBreakpoint()
{
    BreakpointListItem *row = asSourceBreakpoint(list->selectedItem());
    if (!row)
        return;
    setItemState(row, BreakpointListItem::Removed);
    updateEditorMarkers();
}

void BreakpointWindow::deleteParkedRows()
{
    qDeleteAll(parkedRows);
    parkedRows.clear();
}

// Clearing the list deletes the groups, so both group pointers would dangle if they were kept.
// Parked rows need their own deletion.
void BreakpointWindow::clearAll()
{
    list->clear();
    deleteParkedRows();
    savedExceptions.clear();
    activeGroupRow = nullptr;
    defaultGroupRow = nullptr;
}
