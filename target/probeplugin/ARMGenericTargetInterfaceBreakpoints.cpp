// Breakpoints and trace of a plug-in that keeps them in the probe: its own breakpoint classes,
// trace points held back until a capture starts, and the probe's list of executed addresses made
// into trace records. A plug-in that does not leaves all of it to the hardware target.
#include "ARMGenericTargetInterface.h"

#include "ARMGenericBreakpoint.h"
#include "ARMGenericTracepoint.h"
#include "PluginText.h"

#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/trace/TraceItem.h"

#include <algorithm>

// The breakpoint methods below all ask this first, so a breakpoint is removed by the same side
// that made it.
bool ARMGenericTargetInterface::pluginBreakpoints()
{
    return loaded && object->canBreakpoint();
}

// SWO and PC sampling stay with the hardware target even when the plug-in can trace. A true result
// also means that a debug interface exists, which decodeTrace relies on.
bool ARMGenericTargetInterface::pluginTraces()
{
    if (!loaded || !debugInterface())
        return false;
    const unsigned kind = projectTraceKind();
    return (kind == ARMDebugInterface::TracePort || kind == ARMDebugInterface::ETB || kind == ARMDebugInterface::MTB) &&
           object->canTrace(ARMGenericDebugInterface::TraceProbe);
}

unsigned ARMGenericTargetInterface::projectTraceKind()
{
    const QString type = traceInterfaceType();
    if (type == "TracePort")
        return ARMDebugInterface::TracePort;
    if (type == "ETB")
        return ARMDebugInterface::ETB;
    if (type == "MTB")
        return ARMDebugInterface::MTB;
    // Unknown text counts as PC sampling, a kind that pluginTraces turns down.
    return type == "SWO" ? ARMDebugInterface::SWO : ARMDebugInterface::PCSampling;
}

ARMBreakpoint *ARMGenericTargetInterface::setBreakpoint(uint64_t address, uint32_t size, uint32_t value, uint32_t mask,
                                                        uint32_t ignoreCount, uint32_t flags, bool hardware)
{
    if (!pluginBreakpoints())
        return ARMHardwareTargetInterface::setBreakpoint(address, size, value, mask, ignoreCount, flags, hardware);
    // Trace points need no connection: they wait in the list until startTraceCapture inserts them.
    // The caller gets a borrowed pointer, which stays valid when the vector grows because the
    // vector holds only owning pointers.
    if (flags & ARMBreakpoint::TracepointMask) {
        tracePoints.push_back(std::make_unique<ARMGenericTracepoint>(object, uint32_t(address), size, value, mask,
                                                                     int(ignoreCount), flags));
        return tracePoints.back().get();
    }
    // Breakpoints live in the connection's list, trace points in the target's own.
    if (!session())
        throw HException("target is not connected");
    // Held by a smart pointer until it is in the list, so a throw below destroys it.
    auto made = std::make_unique<ARMGenericBreakpoint>(object, uint32_t(address), size, value, mask, int(ignoreCount),
                                                       flags);
    // Without an active debug session the breakpoint is only recorded, and insertBreakpoints puts
    // it into the target later.
    if (debugSessionIsActive()) {
        made->insertIntoTarget();
        if (!made->isSet)
            throw DebuggerBreakpointFailure(object->getLastError());
    }
    ARMGenericBreakpoint *breakpoint = made.release();
    currentBreakpoints().add(breakpoint);
    return breakpoint;
}

// Looks among the trace points first, as they are kept apart from the connection's breakpoints.
// Erasing one from the list destroys it.
void ARMGenericTargetInterface::deleteBreakpoint(ARMBreakpoint *breakpoint)
{
    if (!pluginBreakpoints() || !breakpoint) {
        ARMHardwareTargetInterface::deleteBreakpoint(breakpoint);
        return;
    }
    auto traced = std::find_if(tracePoints.begin(), tracePoints.end(),
                               [breakpoint](const auto &point) { return point.get() == breakpoint; });
    if (traced != tracePoints.end()) {
        tracePoints.erase(traced);
        return;
    }
    auto *ranged = dynamic_cast<ARMRangedBreakpoint *>(breakpoint);
    // Ownership is taken only if the connection's list held the breakpoint, so an unknown pointer
    // is left alone.
    if (!ranged || !session() || !currentBreakpoints().remove(ranged))
        return;
    // Deletes the breakpoint when the method ends, after removeFromTarget or if that throws.
    std::unique_ptr<ARMRangedBreakpoint> owned(ranged);
    ranged->removeFromTarget();
}

void ARMGenericTargetInterface::insertBreakpoints()
{
    if (!pluginBreakpoints()) {
        ARMHardwareTargetInterface::insertBreakpoints();
        return;
    }
    currentBreakpoints().insertAllIntoTarget();
    // The session keeps this breakpoint outside the list, so inserting the list does not cover it.
    if (currentSession->debugIOBreakpoint)
        currentSession->debugIOBreakpoint->insertIntoTarget();
}

ARMRangedBreakpoint *ARMGenericTargetInterface::makeDebugIOBreakpoint(uint32_t address, uint32_t length,
                                                                      uint32_t flags)
{
    // A plug-in that keeps the breakpoints owns the core's comparators, so the routine's unit is its too.
    if (!pluginBreakpoints())
        return ARMHardwareTargetInterface::makeDebugIOBreakpoint(address, length, flags);
    // Unlike setBreakpoint, this neither lists nor inserts the new breakpoint; insertBreakpoints
    // does the latter once the session holds it.
    return new ARMGenericBreakpoint(object, address, length, 0, 0xFFFFFFFF, 0, flags);
}

void ARMGenericTargetInterface::startTraceCapture()
{
    if (!pluginTraces()) {
        ARMHardwareTargetInterface::startTraceCapture();
        return;
    }
    // Clearing first keeps trace points of an earlier capture from adding to this one. Trace
    // points and ranges are all set before the capture starts.
    object->clearTracePoints();
    for (const auto &point : tracePoints)
        point->insertIntoTarget();
    const auto ranges = helper()->traceAddressRanges();
    if (!ranges.empty()) {
        // The plug-in takes the ranges as two parallel arrays, with entry i of each forming one
        // range. With no ranges the call is left out.
        std::vector<unsigned> starts, ends;
        for (const auto &[start, end] : ranges) {
            starts.push_back(start);
            ends.push_back(end);
        }
        object->setTraceAddressRanges(int(ranges.size()), starts.data(), ends.data());
    }
    const unsigned kind = projectTraceKind();
    // The meaning of the two arguments depends on the kind: port size and 0 for TracePort, RAM
    // size and address for MTB, both 0 for ETB.
    unsigned a = 0, b = 0;
    if (kind == ARMDebugInterface::TracePort) {
        a = tracePortSize();
    } else if (kind == ARMDebugInterface::MTB) {
        a = mtbRamSize();
        b = mtbRamAddress();
    }
    // A failed start is reported to the host and not thrown.
    if (!object->startTraceCapture(ARMGenericDebugInterface::TraceProbe, a, b))
        helper()->error(pluginText(object->getLastError()));
}

void ARMGenericTargetInterface::stopTraceCapture()
{
    if (!pluginTraces()) {
        ARMHardwareTargetInterface::stopTraceCapture();
        return;
    }
    object->stopTraceCapture();
    // Only the plug-in's set is cleared. The target's own list stays, so the next capture inserts
    // the same trace points again.
    object->clearTracePoints();
}

void ARMGenericTargetInterface::initializeTrace()
{
    if (!pluginTraces())
        ARMHardwareTargetInterface::initializeTrace();
}

void ARMGenericTargetInterface::decodeTrace()
{
    if (!pluginTraces()) {
        ARMHardwareTargetInterface::decodeTrace();
        return;
    }
    ARMDebugInterface *debug = debugInterface();
    unsigned char *data = nullptr;
    unsigned length = 0;
    object->getTraceData(&data, &length);
    // Executions are counted here only when the plug-in does not count them itself, otherwise each
    // would count twice.
    const bool countsHere = !object->canExecutionCount();
    std::vector<TraceItem> records;
    // Each record is a four-byte address, lowest byte first: 00 01 00 08 gives 0x08000100. An
    // incomplete record at the end is dropped, so 11 bytes give two records. A null buffer gives
    // none.
    for (unsigned offset = 0; data && offset + 4 <= length; offset += 4) {
        const uint32_t address = uint32_t(data[offset]) | uint32_t(data[offset + 1]) << 8 |
                                 uint32_t(data[offset + 2]) << 16 | uint32_t(data[offset + 3]) << 24;
        records.push_back(TraceItem{InstructionExecuted, address, 0, 0, 0, 0});
        if (countsHere)
            debug->addExecutionCount(address, 1);
    }
    TraceItemList &items = debug->traceItems();
    items.beginCapture();
    for (const TraceItem &record : records)
        items.append(record);
    // The buffer goes back to the plug-in only after its addresses have been copied into records.
    object->releaseTraceData(data);
}

unsigned ARMGenericTargetInterface::traceCapabilities()
{
    return pluginTraces() ? 0xC0000 : ARMHardwareTargetInterface::traceCapabilities();
}
