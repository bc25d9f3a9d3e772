#pragma once
// The start-up's registers windows and the other program-analysis windows of the debugger.
#include <QPointer>

class CorvelWindow;
class RegistersWindow;

class TraceWindow;

// The four registers windows, "Registers &1" to "Registers &4", each in the session.
extern QPointer<RegistersWindow> registersWindows[4];
extern QPointer<TraceWindow> traceWindow;

// With the call graph, the execution profile and the trace, in the order of the dock-window table.
void createRegisterWindows(CorvelWindow *window);
