// The main window's perspectives: the list of them, the switch that re-arranges the window groups,
// tool bars, splitters and heads-up panels, and the commands and events that choose one.
#include "CorvelWindow.h"

#include <debugwindows/DisassemblyWindow.h>
#include <debugwindows/SymbolsWindow.h>

#include "MainWindowGlobals.h"

#include <debugwindows/BreakpointWindow.h>
#include <gui/actions/Actions.h>
#include <gui/actions/GuiSettings.h>
#include <gui/bars/CorvelToolBar.h>
#include <gui/groups/HUD.h>
#include <gui/groups/WindowGroup.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Action.h>
#include <gui/shell/CorvelDockWindow.h>
#include <settings/EnvironmentPropertyValue.h>
#include <projectexplorer/ProjectWindow.h>
#include <settings/SimplePropertyValue.h>

#include <QApplication>
#include <QToolButton>

namespace {
// This name is not among the built-in ones; viewToggleDocks offers it only when a button was
// registered under it.
const QString kHideDocks = QStringLiteral("Hide Docks");

// A missing action table, an unknown name and an action that is not a Q3Action all count as
// disabled, so callers need no null checks of their own.
bool commandEnabled(const char *name)
{
    auto *action = qobject_cast<Q3Action *>(ideActions ? ideActions->actionByName(QLatin1String(name)) : nullptr);
    return action && action->isEnabled();
}
} // namespace

QStringList CorvelWindowPerspectiveState::builtInPerspectives()
{
    // The order matters to the perspective menu: it numbers its entries by position in the joined
    // list, so these four take the ids 0 to 3.
    return {QStringLiteral("Welcome"), QStringLiteral("Standard"), QStringLiteral("Debug"), QStringLiteral("Properties")};
}

QStringList CorvelWindowPerspectiveState::allPerspectives()
{
    const EnvironmentPropertyValue *setting = environmentSetting(QStringLiteral("Environment/Perspectives"));
    // Without the setting the list is just the built-in names.
    return builtInPerspectives() + (setting ? setting->stringListValue() : QStringList());
}

// The button's text doubles as its key: the clicked slot reads the name back from it, so text and
// map key must stay equal. A second button made for the same name replaces the first in the map,
// and only the later one is then checked by a switch.
QToolButton *CorvelWindow::createPerspectiveButton(QWidget *parent, const QIcon &icon, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setIcon(icon);
    button->setText(name);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumSize(64, 56);
    button->setAutoRaise(true);
    button->setCheckable(true);
    // The signature without arguments selects the setPerspective overload that finds the clicked
    // button through sender().
    connect(button, SIGNAL(clicked()), this, SLOT(setPerspective()));
    perspectives.insert(name, button);
    return button;
}

void CorvelWindow::setPerspective(const QString &name)
{
    BusyCursor busy;
    // A request for the perspective already shown does nothing. One made while display updates are
    // off is dropped, not queued, and perspectiveName keeps its old value.
    if (name == perspectiveName || !displayUpdatesEnabled)
        return;
    // Re-arranging the window can move the keyboard focus, so the focused widget is remembered and
    // given it back at the end. A widget in another top-level window is left alone.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != this)
        focus = nullptr;
    setDisplayEnabled(false);
    try {
        // All buttons are cleared first, so a perspective without a button leaves none of them
        // checked.
        for (QToolButton *button : perspectives)
            button->setChecked(false);
        if (QToolButton *button = perspectives.value(name))
            button->setChecked(true);
        // The splitters are saved before the name changes and the groups move; done later, this
        // would record the new arrangement instead of the one being left.
        saveSplitterStates();
        perspectiveName = name;
        CorvelToolBar::setCurrentPerspective(name);
        // The combo box need not list the name. If it does, that entry is selected; if not, an
        // editable box shows the name as its text, and a fixed one has its current entry renamed.
        const int index = activePerspectiveCombo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            activePerspectiveCombo->setCurrentIndex(index);
        else if (activePerspectiveCombo->isEditable())
            activePerspectiveCombo->setEditText(name);
        else
            activePerspectiveCombo->setItemText(activePerspectiveCombo->currentIndex(), name);
        // With no dock windows there is nothing to arrange, so groups and tool bars are skipped.
        // Tool bars without a window title are passed over as well.
        if (!CorvelDockWindow::allDockWindows().isEmpty()) {
            WindowGroup::applyPerspectiveToAll(name);
            for (CorvelToolBar *bar : findChildren<CorvelToolBar *>())
                if (!bar->windowTitle().isEmpty())
                    bar->applyPerspective(name);
        }
        // Splitter states go on after the groups have been arranged, as they apply to the new
        // layout.
        applySplitterStates();
        for (HUD *hud : HUD::instances())
            hud->setPerspective(name);
    } catch (...) {
        // Display updates must come back on even when a step throws, or every later switch would
        // return at the check above.
        setDisplayEnabled(true);
        throw;
    }
    setDisplayEnabled(true);
    if (projectWindow)
        projectWindow->setPerspective(name);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

// This works only as a slot of a perspective button; called directly it has no sender and does
// nothing.
void CorvelWindow::setPerspective()
{
    auto *button = qobject_cast<QToolButton *>(sender());
    if (!button)
        return;
    const QString name = button->text();
    // The old name is kept because the switch overwrites it. Clicking "Debug" from "Standard" with
    // Debug.StepOver enabled switches and also steps; clicking "Debug" again does not step, since
    // the name before was already "Debug". "Standard" has no such test and stops the debugger
    // whenever Debug.Stop is enabled.
    const QString before = perspectiveName;
    setPerspective(name);
    if (name == QLatin1String("Welcome"))
        showDashboard();
    else if (name == QLatin1String("Debug") && before != QLatin1String("Debug") && commandEnabled("Debug.StepOver"))
        debugStepOverClicked();
    else if (name == QLatin1String("Standard") && commandEnabled("Debug.Stop"))
        debugStopClicked();
}

// The menu is rebuilt each time it opens, so a change to the perspectives setting shows up without
// a restart.
void CorvelWindow::activePerspectiveMenuAboutToShow()
{
    activePerspectiveMenu->clear();
    const QStringList names = allPerspectives();
    const QIcon icon = catalogueIcon("CorvelWindows");
    // The id is the position in the list: the first name from the setting gets 4. A name listed
    // twice gets two entries, and both are checked while it is current.
    for (int id = 0; id < names.size(); ++id) {
        QAction *item = activePerspectiveMenu->addAction(icon, names[id]);
        item->setData(id);
        item->setCheckable(true);
        item->setChecked(names[id] == currentPerspective());
        connect(item, &QAction::triggered, this, [this, id] { activePerspectiveSelected(id); });
    }
}

void CorvelWindow::activePerspectiveSelected(int id)
{
    QString name;
    // The name is taken from the menu entry the user saw, not from a fresh list, whose positions
    // may have changed. The isValid test is needed because an entry without data converts to 0 and
    // would pass for id 0.
    for (QAction *item : activePerspectiveMenu->actions())
        if (item->data().toInt() == id && item->data().isValid())
            name = item->text();
    setPerspective(name);
}

// Picks the perspective that suits the present state: a busy target or mode 2 or 3 comes first,
// then whether there is a project system.
QString CorvelWindow::workingPerspective()
{
    if (targetBusy() || mode == 2 || mode == 3)
        return QStringLiteral("Debug");
    return projectSystem() ? QStringLiteral("Standard") : QStringLiteral("Welcome");
}

void CorvelWindow::viewToggleDocks()
{
    // The current page is fetched before the switch re-arranges the window, so that it can be
    // focused again afterwards.
    QWidget *page = currentWindow(true);
    if (perspectiveName != kHideDocks && perspectives.contains(kHideDocks))
        setPerspective(kHideDocks);
    else
        setPerspective(workingPerspective());
    if (page)
        focusWindow(page);
}

void CorvelWindow::targetStopped()
{
    // This test has to precede setMode(3), which would make it false. A stop that arrives in mode
    // 2 or 3 leaves the perspective as the user set it.
    if (!targetBusy() && mode != 2 && mode != 3)
        setPerspective(QStringLiteral("Debug"));
    setMode(3);
    const EnvironmentPropertyValue *focus = environmentSetting(QStringLiteral("Environment/Debugger/Focus On Breakpoint"));
    // A missing setting counts as on.
    if (!focus || focus->boolValue())
        raiseAndFocus();
}

void CorvelWindow::endDebugging(bool)
{
    debuggerStopped();
}

void CorvelWindow::debuggerStopped()
{
    // The signal goes out first, while the mode and debugTarget still describe the session that is
    // ending.
    emit stoppingDebugger();
    setMode(0);
    setPerspective(QStringLiteral("Standard"));
    autoStep = false;
    // The command's on state is reset together with the autoStep flag, so the two agree.
    if (auto *step = qobject_cast<Q3Action *>(ideActions ? ideActions->actionByName(QStringLiteral("Debug.AutoStep"))
                                                         : nullptr))
        step->setOn(false);
    debugTarget = nullptr;
    afterBuildAction = 0;
    // The variant still holds its debuggers here, so the rows' breakpoints are alive until now.
    const EnvironmentPropertyValue *addresses =
        environmentSetting(QStringLiteral("Environment/Debugger/Disassembly Breakpoints"));
    // Just the exact text "Delete On Debug Stop" passes true; a missing setting or other text
    // passes false.
    breakpointWindow->debuggingStopped(addresses && addresses->value() == QLatin1String("Delete On Debug Stop"));
    // What was kept for this session, including source substitutions and located files, is dropped
    // so that the next one starts afresh.
    debugSessionCache.clear();
    skipLocateSourcePrompt->setValue(false);
    searchPathFlag = true;
    sourcePathSubstitutions.clear();
    sourceFileCache.clear();
    lastLocatedFile.clear();
    if (QWidget *page = currentWindow(true))
        focusWindow(page);
    if (disassemblyWindow)
        disassemblyWindow->clear();
    if (symbolsWindow)
        symbolsWindow->refresh();
}
