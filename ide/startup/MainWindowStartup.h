#pragma once
// The second half of the start-up: the logs and the main window with what the GUI definition gives
// it, the solution and files of the command line, the hand-over connection and the event loop.

#include <QSystemSemaphore>
#include <memory>

class CorvelWindow;
class HalvaneArgParse;
class QString;
class SystemMacros;
struct StartupState;

// The logs, the main window of the mode with its variant, macros and icon, and the menu bar and tool
// bars of the GUI definition.
CorvelWindow *assembleMainWindow(StartupState &state);

// The system-wide semaphore that every program of the suite holds while it changes packages.
std::unique_ptr<QSystemSemaphore> openPackageSemaphore();

// The packages folder of the command line or the settings, for the window, the macros and the package
// list, while the semaphore keeps other programs of the suite from changing packages.
void updatePackagesAtStart(CorvelWindow *window, const HalvaneArgParse &parser, SystemMacros &macros,
                           QSystemSemaphore &semaphore);

// The project that was still open when the IDE last ended, unless a solution is open, the settings or
// "-noload" say not to, its file is gone or its target is another window's; false when a question of
// the open was cancelled.
bool reopenLastProject(CorvelWindow *window, const HalvaneArgParse &parser);

// The command line's files other than the solution and packages, each opened as its type opens it.
void openCommandLineFiles(CorvelWindow *window, const HalvaneArgParse &parser);

// The IDE's application object tells the window of device changes and of what a later start hands
// over; without that object (the window run alone) there is nothing to connect.
void connectApplication(CorvelWindow *window);

// The late start-up of the assembled window: packages, dashboard and news, the layout restored, the
// command line's solution and files (or the last project) opened, the window shown with the current
// editor focused; false when a question of an open was cancelled, which ends the IDE.
bool openMainWindow(CorvelWindow *window, StartupState &state);

// The event loop's result, or the status of a start-up that ended before it.
int runMainWindow(StartupState &state);
// Set just before the start-up first runs the event loop.
bool eventLoopEntered();
// Set by the main window's restart; read by main once corvelMain has returned.
bool mainWindowRestartRequested();
