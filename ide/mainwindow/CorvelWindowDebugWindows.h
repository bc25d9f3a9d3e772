#pragma once
// The debugger windows the main window drives at each debug event, and the call frame selected in
// them while the program is stopped.
#include <QPointer>

class AutosWindow;
class CallGraphWindow;
class CallsWindow;
class DisassemblyCodeEdit;
class DisassemblyWindow;
class ExecutionCountWindow;
class FrameBufferWindow;
class GlobalsWindow;
class LocalsWindow;
class MemoryUsageWindow;
class MemoryWindow;
class SymbolsWindow;
class ThreadsWindow;
class WatchWindow;

struct CorvelWindowDebugWindows {
    int selectedFrameIndex() const { return callFrameIndex; }

    bool autoStep = false;
    int callFrameIndex = -1;
    // Marked out of date at every change of the debug state.
    QPointer<AutosWindow> autosWindow;
    QPointer<LocalsWindow> localsWindow;
    QPointer<GlobalsWindow> globalsWindow;
    QPointer<WatchWindow> watchWindows[4];
    // The debugger windows the start-up makes; the main window drives them at each debug event.
    QPointer<CallsWindow> callsWindow;
    QPointer<ThreadsWindow> threadsWindow;
    QPointer<SymbolsWindow> symbolsWindow;
    QPointer<DisassemblyWindow> disassemblyWindow;
    // The four memory windows, the one that locate requests go to, the frame buffer window and the
    // memory usage list.
    QPointer<MemoryWindow> memoryWindows[4];
    QPointer<MemoryWindow> currentMemoryWindow;
    QPointer<FrameBufferWindow> frameBufferWindow;
    QPointer<MemoryUsageWindow> memoryUsageWindow;
    // "Stack Usage" follows the builds of the active project; the execution profile the debugger.
    QPointer<CallGraphWindow> callGraphWindow;
    QPointer<ExecutionCountWindow> executionCountWindow;
    // The disassembly window's view, when the window has one.
    QPointer<DisassemblyCodeEdit> disassemblyView;
};
