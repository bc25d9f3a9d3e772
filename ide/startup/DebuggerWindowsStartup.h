#pragma once
// The debugger's symbol, thread, call-stack and disassembly dock windows; the main window drives them.

class CorvelWindow;

void createSymbolsWindow(CorvelWindow *window);
void createThreadsWindow(CorvelWindow *window);
// Repainted when the breakpoints change, so its rows show their breakpoint marks.
void createCallsWindow(CorvelWindow *window);
void createDisassemblyWindow(CorvelWindow *window);
