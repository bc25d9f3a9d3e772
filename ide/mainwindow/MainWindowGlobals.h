#pragma once
// The process-wide objects the main window makes once and every IDE subsystem reaches: the action
// registry, the window-list actions and the ribbon.

class Actions;
class BreakpointWindow;
class BuildLog;
class CorvelAction;
class FluentRibbon;
class HistoryManager;

enum { WindowListActionCount = 20 };

extern Actions *ideActions;
// "(ShowWindow1)" to "(ShowWindow20)", numbered 0 to 19; the window list fills them.
extern CorvelAction *windowListActions[WindowListActionCount];
// "WindowNoOpenEditors", shown in the window list while no editor is open.
extern CorvelAction *noOpenEditorsAction;
extern FluentRibbon *ribbon;
// The build and target logs of the process, made at start-up before any window; a window made
// without them makes them.
extern BuildLog *processBuildLog;
extern BuildLog *processTargetLog;
// The one breakpoints window, stored by its own constructor and cleared when it goes: the main
// window, the editors' host and the other debugger windows reach it here.
extern BreakpointWindow *processBreakpointWindow;

// The IDE's history lists, made once by the first main window in this order and kept for the
// process; a list with a settings key loads and saves itself under it.
extern HistoryManager *fileHistory;
extern HistoryManager *projectHistory;
extern HistoryManager *browserHistory;
extern HistoryManager *browserFavorites;
extern HistoryManager *autoAddedFavorites;
// The documentation entries of installed packages.
extern HistoryManager *packageHelpHistory;
extern HistoryManager *taskHistory;
extern HistoryManager *newsHistory;
// Navigation waypoints.
extern HistoryManager *waypointHistory;
void createHistoryLists();
