// The breakpoints window's tool strip and context menu, both built from the main window's shared
// breakpoint commands, and the double click on a row.
#include "BreakpointWindow.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

#include <gui/actions/CorvelAction.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>
#include <gui/menus/CorvelPopupMenu.h>

#include <initializer_list>

namespace {
// Adds the commands in the order given. A name with no registered action is skipped without a
// message, so a misspelt name shows only as a missing entry.
void addShared(QWidget *into, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (Q3Action *action = registeredAction(name))
            action->addTo(into);
}

// One list for the tool strip's button and two of the context menus, which keeps their order the
// same.
const std::initializer_list<const char *> newBreakpointCommands = {
    "BreakpointNewSourceCodeBreakpoint", "BreakpointNewFunctionBreakpoint", "BreakpointNewDataBreakpoint"};
} // namespace

// Must run before the first context menu: it creates goToSourceAction, which contextMenuRequested
// adds to the menu without a null test.
void BreakpointWindow::buildToolStrip()
{
    goToSourceAction = new CorvelAction(catalogueIcon("ActionGoToDefinition"), this, "breakpoint-go-to-source");
    goToSourceAction->setText(QStringLiteral("Go To Source Code"));
    goToSourceAction->setMenuText(QStringLiteral("Go To Source Code"));
    connect(goToSourceAction, &Q3Action::activated, this, &BreakpointWindow::goToSource);

    WidgetStrip *strip = dockToolbar();
    auto *newButton = new CorvelToolButton(strip, "newbreakpoint");
    newButton->setAutoRaise(true);
    newButton->setIcon(catalogueIcon("DebugToggleBreakpoint"));
    auto *newMenu = new CorvelPopupMenu(newButton, nullptr);
    addShared(newMenu, newBreakpointCommands);
    newButton->setMenu(newMenu);
    // The menu opens on press, with no delay.
    newButton->setPopupMode(QToolButton::InstantPopup);
    strip->addWidget(newButton);
    strip->addSeparator();
    addShared(strip, {"BreakpointToggleEnable", "BreakpointDelete"});
    strip->addSeparator();
    // This command belongs to the window, not to the shared registry, so it is added directly
    // instead of through addShared.
    goToSourceAction->addTo(strip);
    strip->addSeparator();
    addShared(strip, {"BreakpointDeleteAll", "BreakpointDisableAll", "BreakpointEnableAll"});
    strip->addSeparator();
    addShared(strip, {"BreakpointNewGroup"});
    strip->addSeparator();
    addShared(strip, {"BreakpointProperties"});
}

// The menu depends on what was clicked: empty space offers new groups and breakpoints, a group its
// own commands, a breakpoint the full set, and an exception row only the enable toggle. It is
// built anew for each request, so it reflects the row's present state.
void BreakpointWindow::contextMenuRequested(Q3ListViewItem *row, const QPoint &position, int)
{
    CorvelPopupMenu menu(this, nullptr);
    if (!row) {
        addShared(&menu, {"BreakpointNewGroup"});
        menu.addSeparator();
        addShared(&menu, newBreakpointCommands);
    } else if (row->rtti() == BreakpointGroupItem::Rtti) {
        addShared(&menu, {"BreakpointEnableGroup", "BreakpointDisableGroup"});
        // An exception group is filled from the target by updateExceptions, so it can be enabled
        // or disabled as a whole but not made active, deleted or given new breakpoints.
        if (!static_cast<BreakpointGroupItem *>(row)->exceptionGroup) {
            menu.addSeparator();
            // setActiveGroup is overloaded; qOverload<> picks the form without arguments, while
            // restoreSession calls the one that takes a group.
            menu.addAction(QStringLiteral("Set as &Active Group"), this, qOverload<>(&BreakpointWindow::setActiveGroup));
            menu.addSeparator();
            addShared(&menu, {"BreakpointNewGroup", "BreakpointDeleteGroup"});
            menu.addSeparator();
            addShared(&menu, newBreakpointCommands);
        }
    } else if (row->rtti() == BreakpointListItem::Rtti) {
        const auto *breakpoint = static_cast<BreakpointListItem *>(row);
        addShared(&menu, {"BreakpointToggleEnable"});
        // A false type marks an exception row. It has no source line, ignore count or properties,
        // so its menu ends after the toggle.
        if (breakpoint->type) {
            menu.addSeparator();
            addShared(&menu, {"EditDelete"});
            menu.addSeparator();
            // An expression breakpoint has no line to show, and goToSource would return at once
            // for it, so the command is left out.
            if (breakpoint->expression.isEmpty()) {
                goToSourceAction->addTo(&menu);
                menu.addSeparator();
            }
            addShared(&menu, {"BreakpointNewGroup"});
            menu.addSeparator();
            addShared(&menu, {"BreakpointDeleteAll", "BreakpointEnableAll", "BreakpointDisableAll"});
            menu.addSeparator();
            QAction *edit = menu.addAction(QStringLiteral("Edit Breakpoint"), this, qOverload<>(&BreakpointWindow::editBreakpoint));
            // Editing needs a current debugger; without one the entry stays visible but disabled.
            edit->setEnabled(currentDebugger());
            menu.addAction(QStringLiteral("Set Ignore Count"), this, &BreakpointWindow::setIgnoreCount);
            // With a counter of 0 there is nothing to reset, so the entry appears only for a
            // non-zero one.
            if (breakpoint->counter != 0)
                menu.addAction(QStringLiteral("Reset Ignore Count"), this, &BreakpointWindow::resetIgnoreCount);
            menu.addSeparator();
            menu.addAction(catalogueIcon("EditProperties"), QStringLiteral("Pr&operties"), this,
                           &BreakpointWindow::breakpointProperties);
        }
    }
    clearShortcuts(&menu);
    // The menu can be empty when the shared commands are not registered or the row is of another
    // kind; then nothing is shown. exec returns only once the menu has closed, so the menu can
    // live on the stack.
    if (!menu.actions().isEmpty())
        menu.exec(position);
}

// A breakpoint opens its source. An exception row has none, so the double click toggles it
// instead. Groups are ignored here.
void BreakpointWindow::doubleClicked()
{
    auto *row = list->selectedItem();
    if (!row || row->rtti() != BreakpointListItem::Rtti)
        return;
    if (static_cast<BreakpointListItem *>(row)->type)
        goToSource();
    else
        toggleBreakpointEnable();
}
