#pragma once
// One connection of a hardware target to a device: the debug interface made for it, the
// breakpoints planted through it and its register file, the shared ARMv4T breakpoint watchpoint,
// the run state and the nesting of accesses that stop the core.
#include "ARMTargetInterfaceRegisters.h"
#include "debugger/breakpoints/ARMBreakpointList.h"
#include "target/trace/ARMDebugInterface.h"
#include "target/trace/ARMSoftwareBreakpoint.h"

#include <QStringList>
#include <memory>

struct HardwareDebugSession
{
    explicit HardwareDebugSession(std::unique_ptr<ARMDebugInterface> debug, bool isARProfile)
        : debugInterface(std::move(debug)), registerFile(isARProfile, debugInterface.get())
    {
    }

    // The "debug_project_name" values of the projects this device serves.
    QStringList debugProjectNames;
    // Declared before the breakpoints so that it is destroyed last: they still reach it on the way out.
    std::unique_ptr<ARMDebugInterface> debugInterface;
    ARMBreakpointList breakpoints;
    ARMTargetInterfaceRegisters registerFile;
    // Instruction writes that wait for the flash loader: breakpoints planted in or taken out of
    // read-only memory.
    FlashBreakpointList pendingFlashWrites;
    int breakpointWatchpointUsers = 0;
    ARMRangedBreakpoint *breakpointWatchpoint = nullptr;
    // The target's own breakpoint on the program's debug-I/O routine, outside the debugger's list.
    std::unique_ptr<ARMRangedBreakpoint> debugIOBreakpoint;
    // Nothing is known of a fresh connection's core until a poll, reset or attach says it stopped.
    int runState = 0; // 1 stopped, 0 running
    // A stop asked for by stop() that no poll has handled yet.
    bool stopRequested = false;
    uint32_t vectorCatchMask = 0;
    int haltNesting = 0;
    bool stayHalted = false;
    // The JTAG pads of the device when the session was opened for a JTAG project: instruction bits
    // after, before, data bits after, before the device.
    bool hasChainPosition = false;
    unsigned chainPosition[4] = {};
    // Left to run on its own: disconnect and endDebugging leave it alone.
    bool detached = false;
    // Users of the connection (the debugger, the JTAG player); at 0 it is closed.
    int useCount = 1;
    // A reset is pending; the TAP is reset with it when `tapResetWithReset` is set.
    bool resetPending = false;
    bool tapResetWithReset = false;
    // The connection is ending: flash writes are programmed whatever the breakpoint mode.
    bool ending = false;
};
