#pragma once
// The main window's build bookkeeping: the builders of the running build, its start, target and
// result, the follow-up once it ends, the shared build log with its output, bookmarks and breakpoints
// windows, and the counts last shown in the build field.
#include "MainWindowGlobals.h"

#include <QDateTime>

class BookmarksWindow;
class BreakpointWindow;
class BuildLog;
class CorvelBuilder;
class CorvelProjectSystemBuilder;
class CorvelWindowBuildHost;
class OutputWindow;
class ProjectElement;
class QObject;
class QSignalMapper;

struct CorvelWindowBuildState {
    enum { ThreadBuilderCount = 128 };

    // The flags word of a build as the settings make it.
    static unsigned buildFlags(bool clean, bool rebuild, bool linkOnly, bool analyze);
    // "Environment/Build/Building Threads": 0 means the online processors; at most 128.
    static int buildThreadCount(int setting, int processors);
    // While on, windows leave the output, bookmarks and breakpoints windows to the start-up, which
    // makes them in the order of its dock-window table; a window made alone makes them itself.
    static void setStartupMakesDockWindows(bool on);

    int lastBuildResult = 0;
    bool keepBuildLog = false;
    CorvelProjectSystemBuilder *projectBuilder = nullptr;
    CorvelBuilder *threadBuilders[ThreadBuilderCount] = {};
    bool building = false;
    QDateTime buildStartTime;
    QSignalMapper *buildMapper = nullptr;
    ProjectElement *buildTarget = nullptr;
    int afterBuildAction = 0;
    // Whether the last internalBuild started a build, so a script does not take an earlier outcome for it.
    bool internalBuildStarted = false;
    OutputWindow *outputWindow = nullptr;
    BookmarksWindow *bookmarksWindow = nullptr;
    // The process-wide breakpoints window, null while there is none.
    BreakpointWindow *&breakpointWindow = processBreakpointWindow;
    // The main build log, shared by every window of the process.
    BuildLog *buildLog = nullptr;
    // Errors, warnings and notes last shown in the build field.
    int buildErrorCounts[3] = {};
    CorvelWindowBuildHost *buildHost = nullptr;
    // Where locate next and previous go: the output window after a build, else the last window shown
    // that can locate.
    QObject *locateTarget = nullptr;
};
