#pragma once
// The start-up's registers windows and the other program-analysis windows of the debugger.

#include <QPointer>

class CorvelWindow;
class RegistersWindow;
class TraceWindow;

// The four registers windows, "Registers &1" to "Registers &4", each in the session.
extern QPointer<RegistersWindow> registersWindows[4];
extern QPointer<TraceWindow> traceWindow;

void createCallGraphWindow(CorvelWindow *window);
void createRegistersWindows(CorvelWindow *window);
// Known to the GUI definition as "ExecutionTraceWindow", in the session as "TraceWindow".
void createTraceWindow(CorvelWindow *window);
void createExecutionProfileWindow(CorvelWindow *window);
