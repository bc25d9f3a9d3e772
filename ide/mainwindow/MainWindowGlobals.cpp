/*
 * Defines the process-wide pointers, which start out null, and fills the history lists on request.
 * Code that runs before an object is made therefore finds null and has to test for it.
 */
#include "MainWindowGlobals.h"

#include <gui/help/HistoryManager.h>

#include <QCoreApplication>

Actions *ideActions = nullptr;
CorvelAction *windowListActions[WindowListActionCount] = {};
CorvelAction *noOpenEditorsAction = nullptr;
FluentRibbon *ribbon = nullptr;
BuildLog *processBuildLog = nullptr;
BuildLog *processTargetLog = nullptr;
BreakpointWindow *processBreakpointWindow = nullptr;
HistoryManager *fileHistory = nullptr;
HistoryManager *projectHistory = nullptr;
HistoryManager *browserHistory = nullptr;
HistoryManager *browserFavorites = nullptr;
HistoryManager *autoAddedFavorites = nullptr;
HistoryManager *packageHelpHistory = nullptr;
HistoryManager *taskHistory = nullptr;
HistoryManager *newsHistory = nullptr;
HistoryManager *waypointHistory = nullptr;

// The first list doubles as the mark that the lists exist, so later calls return at once and keep
// the existing ones.
void createHistoryLists()
{
    if (fileHistory)
        return;
    // The application object is handed to each list as its owner, so it must exist before this
    // call.
    QObject *owner = QCoreApplication::instance();
    const auto list = [owner](const char *key, int mode) {
        return new HistoryManager(QLatin1String(key), mode, owner);
    };
    fileHistory = list("Environment/File History", 0);
    projectHistory = list("Environment/Project History", 0);
    browserHistory = list("Environment/Browser/History", 1);
    browserFavorites = list("Environment/Browser/Favorites", 1);
    autoAddedFavorites = list("Environment/Browser/Favorites Auto Added", 1);
    packageHelpHistory = list("", 1);
    taskHistory = list("Environment/Task History", 1);
    newsHistory = list("Environment/RSS History", 1);
    waypointHistory = list("", 1);
}
