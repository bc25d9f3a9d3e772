/*
 * Takes a hardware target's trace from set-up to reading. initializeTrace picks the capture kind,
 * startTraceCapture programs the sources and then one sink, stopTraceCapture halts them in the
 * same order, and decodeTrace passes the capture to the decoder that fits the core's trace unit.
 * The results stay in the debug interface. This side keeps only a read cursor over the trace items
 * and a sorted snapshot of the execution counts with its own cursor, so a reader starts with
 * rewindTrace or firstExecutionCount and then calls the matching next method until it reports the
 * end.
 */
#include "ARMHardwareTargetInterface.h"

#include "HException.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/debug/ARMv7MDebugInterface.h"
#include "target/trace/CoreSightDebugInterface.h"
#include "target/trace/ITMDecoder.h"
#include "target/trace/V1ETMDecoder.h"
#include "target/trace/V3ETMDecoder.h"
#include "target/trace/V3ETMITMDecoder.h"
#include "target/trace/V4ETMDecoder.h"
#include "target/trace/V4ETMITMDecoder.h"

#include <climits>
#include <functional>
#include <vector>

namespace {

const char *const decodingTraceText = "$Decoding trace";

// The cast gives null for a debug interface without the CoreSight layer. Callers use the result
// unchecked only after hasETMv4 has returned true, which proves it is not null.
CoreSightDebugInterface *coreSightLayer(ARMDebugInterface &debug)
{
    return dynamic_cast<CoreSightDebugInterface *>(&debug);
}

// Also false when there is no CoreSight layer at all, so callers then use the older ETM calls that
// ARMDebugInterface itself offers.
bool hasETMv4(ARMDebugInterface &debug)
{
    const CoreSightDebugInterface *coreSight = coreSightLayer(debug);
    return coreSight && coreSight->etmIsV4();
}

// Gives a capture back to the debug interface however decoding ends, a throwing decoder included.
class CaptureRelease
{
public:
    explicit CaptureRelease(std::function<void()> release) : release(std::move(release)) {}
    // Runs during unwinding too, and a destructor is noexcept by default, so the release function
    // must not let an exception out: that would end the program.
    ~CaptureRelease() { release(); }
    // A copy would run the release a second time for the same capture.
    CaptureRelease(const CaptureRelease &) = delete;
    CaptureRelease &operator=(const CaptureRelease &) = delete;

private:
    std::function<void()> release;
};

// The ETMv3 stream options the unit's identification registers report: the alternative branch
// address encoding (ETMIDR bit 20), 64-bit timestamps (ETMCCER bit 29) and their encoding.
struct ETMv3StreamOptions
{
    // The masked bits turn into bools by being non-zero, so they need no shifting down: bit 20 set
    // gives 0x100000, which is true.
    explicit ETMv3StreamOptions(const ARMETMInterface &etm)
        : alternativeBranches(etm.idRegister() & (1u << 20)),
          largeTimestamps(etm.configurationCodeExtension() & (1u << 29)),
          timestampEncoding(etm.hasTimestampEncoding())
    {
    }
    bool alternativeBranches, largeTimestamps, timestampEncoding;
};

// Raw trace of a CoreSight trace port or trace buffer, formatted or not, with the ETM and ITM
// decoders that the sources in use call for.
void decodeCoreSightCapture(ARMHardwareTargetInterface &target, CoreSightDebugInterface &debug)
{
    uint32_t length = 0;
    bool formatted = false;
    const uint8_t *data = debug.getFormattedTraceData(length, formatted);
    // Null means that nothing was handed out, so the guard is made only after this test. A capture
    // of length 0 was handed out and still has to be released, so its test comes after the guard.
    if (!data)
        return;
    CaptureRelease release([&] { debug.releaseFormattedTraceData(data); });
    if (length == 0)
        return;
    const bool aligned = debug.usesETB();
    const bool etm = debug.etmTraceEnabled();
    const bool itm = debug.itmTraceEnabled();
    // Despite their names, etmEnabled and itmEnabled give the trace IDs of the two streams;
    // whether a source is on comes from etmTraceEnabled and itmTraceEnabled.
    const int etmID = int(debug.etmEnabled());
    const int itmID = int(debug.itmEnabled());
    const uint32_t architecture = target.architecture();
    const uint32_t core = uint32_t(target.coreType());
    // With both sources on, the two streams share one capture, so the combined decoders get both
    // IDs to tell them apart.
    if (etm && itm) {
        if (debug.etmIsV4()) {
            V4ETMITMDecoder decoder(target, debug, architecture, core, data, length, aligned, etmID, itmID);
            decoder.run();
        } else {
            const ETMv3StreamOptions options(debug);
            V3ETMITMDecoder decoder(target, debug, architecture, core, data, length, aligned, etmID, itmID);
            decoder.run(options.alternativeBranches, options.largeTimestamps, options.timestampEncoding);
        }
    } else if (etm) {
        // Only a formatted capture carries stream IDs. An unformatted one is a single source's
        // bytes from start to end, and 0 is passed in place of an ID.
        const int id = formatted ? etmID : 0;
        if (debug.etmIsV4()) {
            V4ETMDecoder decoder(target, debug, architecture, core, data, length, aligned, id);
            decoder.decode();
        } else {
            const ETMv3StreamOptions options(debug);
            V3ETMDecoder decoder(target, debug, architecture, core, data, length, aligned, id);
            decoder.decode(true, options.alternativeBranches, options.largeTimestamps, options.timestampEncoding);
        }
    } else if (itm) {
        ITMDecoder decoder(target, debug, data, length, aligned, formatted ? itmID : 0);
        if (debug.usesSoftwareITMDecoding())
            decoder.decodeSoftwareTrace();
        else
            decoder.decode();
    }
}

// ETMv1 cycle records of an older core, from its trace buffer or its own trace-port capture.
void decodeETMv1Capture(ARMHardwareTargetInterface &target, ARMDebugInterface &debug)
{
    // The port mode is bits 5 and 4 of the control register: 0x20 gives 2, and 0x30 gives 3, the
    // reserved size that is turned away below.
    const int portMode = int(debug.readETMRegister(ARMETMInterface::ETMCR) >> 4) & 3;
    // The fourth port size is reserved: its records would be read in a layout they do not have.
    if (portMode > ARMETMV1Decoder::Port16Bit)
        return;
    // For a trace buffer, records points into this vector, so it has to live until decoding ends
    // and must not be resized after data() is taken.
    std::vector<ETMCycleRecord> buffered;
    const ETMCycleRecord *records = nullptr;
    uint32_t count = 0;
    // A callable that does nothing, not an empty std::function: CaptureRelease calls it whatever
    // happens, and calling an empty one throws. Buffered records need no release because the
    // vector owns them.
    std::function<void()> giveBack = [] {};
    if (debug.usesETB()) {
        buffered = debug.readCycleRecords(portMode);
        records = buffered.data();
        count = uint32_t(buffered.size());
    } else {
        records = debug.getTraceData(portMode, count);
        if (!records)
            return;
        giveBack = [&debug, records] { debug.releaseTraceData(records); };
    }
    // Made before the empty test so that a port capture with no records is given back as well.
    CaptureRelease release(giveBack);
    if (count == 0)
        return;
    TargetInterfaceHelperFunctions *helper = target.helper();
    // Only the progress display is limited to the range of int; the decoder still gets the full
    // count.
    const int maximum = count > uint32_t(INT_MAX) ? INT_MAX : int(count);
    helper->setProgress(0, maximum, decodingTraceText, QString(), false);
    // Declared after the release guard and so destroyed before it: the progress is closed first
    // and then the records go back, also when the decoder throws.
    CaptureRelease closeProgress(
        [helper, maximum] { helper->setProgress(maximum, -1, decodingTraceText, QString(), false); });
    V1ETMDecoder decoder(target, debug, target.architecture(), uint32_t(target.coreType()));
    decoder.decode(portMode, records, count);
}

} // namespace

// Capture stops before the samples are dropped, so that no new ones arrive behind the clearing.
// clearTraceRecords drops them without stopping the capture.
void ARMHardwareTargetInterface::clearTrace()
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug)
        return;
    debug->stopTraceCapture();
    debug->clearTraceSamples();
    traceRecordCursor = 0;
}

void ARMHardwareTargetInterface::setTraceEnabled(bool flag)
{
    if (ARMDebugInterface *debug = debugInterface())
        debug->setTraceCaptureEnabled(flag);
}

bool ARMHardwareTargetInterface::traceEnabled()
{
    const ARMDebugInterface *debug = debugInterface();
    return debug && debug->traceCaptureEnabled();
}

int ARMHardwareTargetInterface::traceStreamCount()
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug)
        return 0;
    return (debug->itmTraceEnabled() ? 1 : 0) + (debug->etmTraceEnabled() ? 1 : 0);
}

// The ITM comes first when it is on. With both sources on, index 0 is the ITM and 1 the ETM; with
// the ETM alone, index 0 is the ETM. Other indexes also answer ETM, so callers keep the index
// below traceStreamCount.
QString ARMHardwareTargetInterface::traceStreamName(int index, unsigned &traceID)
{
    ARMDebugInterface *debug = debugInterface();
    if (debug && index == 0 && debug->itmTraceEnabled()) {
        traceID = debug->itmEnabled();
        return "ITM";
    }
    traceID = debug ? debug->etmEnabled() : 0;
    return "ETM";
}

int ARMHardwareTargetInterface::coreCount()
{
    return traceStreamCount();
}

// Returns string literals because a pointer into the temporary QString from traceStreamName would
// dangle once this returns.
const char *ARMHardwareTargetInterface::coreName(int index, int &id)
{
    unsigned traceID = 0;
    const bool itm = traceStreamName(index, traceID) == "ITM";
    id = int(traceID);
    return itm ? "ITM" : "ETM";
}

void ARMHardwareTargetInterface::rewindTrace()
{
    traceRecordCursor = 0;
}

// The pointer leads into the debug interface's own item store, not to a copy, so it is good only
// while that store keeps the item in place. At the end the cursor stays put, and items added later
// are picked up by the next call.
const void *ARMHardwareTargetInterface::nextTraceRecord()
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug || traceRecordCursor >= debug->traceItems().size())
        return nullptr;
    return &debug->traceItems().at(traceRecordCursor++);
}

unsigned ARMHardwareTargetInterface::traceCapabilities()
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug)
        return 0;
    // Tested first, so the answer for such a core does not depend on the ETM or the ITM.
    if (debug->hasMTBDWT())
        return 0xC0000;
    const bool itm = debug->itmTraceEnabled();
    if (debug->etmTraceEnabled()) {
        // On a v7-M layer whose ETM is not version 4 the ITM adds 0x100000, turning 0xC0000 into
        // 0x1C0000. Other ETMs report 0x1F0000 with or without the ITM.
        if (dynamic_cast<ARMv7MDebugInterface *>(debug) && !hasETMv4(*debug))
            return itm ? 0x1C0000 : 0xC0000;
        return 0x1F0000;
    }
    return itm ? 0x100000 : 0;
}

// Drops the snapshot together with the counts, so a walk in progress ends at its next step instead
// of returning old values.
void ARMHardwareTargetInterface::resetExecutionCounts()
{
    if (ARMDebugInterface *debug = debugInterface())
        debug->clearExecutionCounts();
    pcSamples.clear();
    pcSampleCursor = 0;
}

// Takes a sorted copy of the counts for nextExecutionCount to walk. Counts added afterwards show
// up only when this is called again.
void ARMHardwareTargetInterface::firstExecutionCount()
{
    ARMDebugInterface *debug = debugInterface();
    pcSampleCursor = 0;
    if (!debug) {
        pcSamples.clear();
        return;
    }
    // A buffer capture is read from its start again once the core has stopped.
    if (!debug->canExecutionCount() && debug->traceItems().empty() && debug->isHalted())
        traceRecordCursor = 0;
    // The counts are hashed for the decoders' speed; readers walk them by address.
    pcSamples = debug->executionCounts().sortedByAddress();
}

// At the end, address and count are left as the caller had them.
bool ARMHardwareTargetInterface::nextExecutionCount(uint64_t &address, uint64_t &count)
{
    if (pcSampleCursor >= pcSamples.size())
        return false;
    address = pcSamples[pcSampleCursor].first;
    count = pcSamples[pcSampleCursor].second;
    ++pcSampleCursor;
    return true;
}

// Asks the debug interface and not the snapshot, so while counts are still coming in it can be
// ahead of the values being walked.
uint64_t ARMHardwareTargetInterface::executionCountTotal()
{
    const ARMDebugInterface *debug = debugInterface();
    return debug ? debug->executionCountTotal() : 0;
}

void ARMHardwareTargetInterface::clearTraceRecords()
{
    if (ARMDebugInterface *debug = debugInterface())
        debug->clearTraceSamples();
    traceRecordCursor = 0;
}

void ARMHardwareTargetInterface::initializeTrace()
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug || !debug->traceCaptureEnabled())
        return;
    const QString type = traceInterfaceType();
    // The starting value also serves as the fallback: a type that matches none of the names below
    // is configured as PC sampling.
    unsigned kind = ARMDebugInterface::PCSampling;
    if (type == "SWO")
        kind = ARMDebugInterface::SWO;
    else if (type == "TracePort")
        kind = ARMDebugInterface::TracePort;
    else if (type == "ETB")
        kind = ARMDebugInterface::ETB;
    else if (type == "MTB")
        kind = ARMDebugInterface::MTB;
    debug->setTraceConfiguration(kind, etmTraceId(), itmTraceId());
    // Compares the text and not the kind, so an unknown type that fell back to the PC sampling
    // kind does not switch sampling on.
    debug->setPCSamplingEnabled(type == "PC Sampling");
    if (debug->etmTraceEnabled()) {
        if (hasETMv4(*debug))
            coreSightLayer(*debug)->powerUpETMv4();
        else
            debug->identify();
    }
    const QString script = getProjectProperty("target_trace_initialize_script", false);
    // The script runs last, after the trace unit has been powered up or identified. PC sampling
    // has no script.
    if (kind == ARMDebugInterface::PCSampling || script.isEmpty())
        return;
    // Lets one script serve several sinks: for a serial wire capture the macro is set as
    // TraceInterfaceType=SWO.
    const QString expanded = helper()->expandMacrosWith(script, {"TraceInterfaceType=" + type});
    runTargetScript("Executing trace initialization script", expanded, false, "Trace Initialize");
}

// Starts the enabled sources and then at most one sink; the early returns keep the sinks
// exclusive. PC sampling matches none of them and falls through.
void ARMHardwareTargetInterface::startTraceCapture()
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug || !debug->traceCaptureEnabled())
        return;
    const unsigned pins = tracePortSize();
    const bool etm = debug->etmTraceEnabled();
    const bool itm = debug->itmTraceEnabled();
    if (etm) {
        const bool timestamps = etmGlobalTimestampingEnable();
        if (hasETMv4(*debug))
            coreSightLayer(*debug)->programETMv4(debug->etmEnabled(), timestamps);
        else
            debug->programAndEnable(int(pins), debug->etmEnabled(), timestamps);
    }
    if (itm) {
        // The debug interface's modes: 1 local, 2 global, 0 none.
        bool local = false;
        // The call fills local before the inner choice reads it: enabled and local gives 1,
        // enabled and not local gives 2, disabled gives 0.
        const int timestamping = itmTimestampingEnable(local) ? (local ? 1 : 2) : 0;
        debug->startITMTrace(debug->itmEnabled(), timestamping, itmStimulusPortEnable(), itmStimulusPortPrivilege(),
                             dwtPCSamplingEnable(), dwtTraceExceptions(), dwtDataTracePC(), itmStimulusPortDisplay());
    }
    if (debug->usesETB()) {
        // No trigger position; the capture is formatted when the ETM and the ITM share the buffer.
        debug->configure(0, etm && itm ? 1 : 0);
        return;
    }
    if (debug->usesMTB()) {
        debug->startMTB(mtbRamAddress(), mtbRamSize());
        return;
    }
    if (debug->traceType() == ARMDebugInterface::SWO) {
        const unsigned clock = traceClockSpeed();
        // A configured speed of 0 means automatic: the debug interface derives one from the trace
        // clock. If that is 0 too, starting fails with an exception, as there is no rate to
        // capture at.
        unsigned speed = swoSpeed();
        if (speed == 0)
            speed = autoSWOSpeed(clock);
        if (speed == 0)
            throw HException("Cannot determine SWO speed");
        helper()->message(QString("Setting SWO speed to %1 Hz").arg(speed), 0);
        debug->startSWOCapture(clock, speed);
        return;
    }
    if (debug->traceType() == ARMDebugInterface::TracePort)
        debug->startTracePortCapture(pins);
}

// Sources stop before the sink, so nothing new is produced while the buffer or port is being
// closed. Unlike starting, this does not ask whether capture is enabled, so trace can still be
// stopped after the setting was turned off.
void ARMHardwareTargetInterface::stopTraceCapture()
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug)
        return;
    if (debug->etmTraceEnabled()) {
        if (hasETMv4(*debug))
            coreSightLayer(*debug)->stopETMv4();
        else
            debug->enterProgramming(); // the programming bit holds the unit's trace
    }
    if (debug->itmTraceEnabled())
        debug->stopITMTrace();
    if (debug->usesETB()) {
        debug->disable();
        return;
    }
    if (debug->usesMTB()) {
        debug->stopMTB();
        return;
    }
    // startTraceCapture opens no sink for PC sampling, so there is none to stop.
    if (debug->traceType() != ARMDebugInterface::PCSampling)
        debug->stopTraceCapture();
}

void ARMHardwareTargetInterface::restartTrace()
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug || !debug->etmTraceEnabled())
        return;
    if (hasETMv4(*debug))
        coreSightLayer(*debug)->stopETMv4();
    else
        debug->restart();
}

void ARMHardwareTargetInterface::decodeTrace()
{
    ARMDebugInterface *debug = debugInterface();
    if (!debug || debug->traceType() == ARMDebugInterface::PCSampling)
        return;
    // An empty capture has its separator as well.
    debug->traceItems().beginCapture();
    // MTB and SWO captures are collected by the debug interface itself. Both cases return even
    // when there is nothing to collect, which keeps them away from the raw trace decoders below.
    switch (debug->traceType()) {
    case ARMDebugInterface::MTB:
        if (debug->usesMTB())
            debug->collectMTBTrace();
        return;
    case ARMDebugInterface::SWO:
        if (debug->itmTraceEnabled())
            debug->collectSWOTrace();
        return;
    default:
        break;
    }
    // Trace buffer and trace port captures get here. The layer decides their format: CoreSight
    // gives a byte stream, an older core gives ETMv1 cycle records.
    if (CoreSightDebugInterface *coreSight = coreSightLayer(*debug))
        decodeCoreSightCapture(*this, *coreSight);
    else
        decodeETMv1Capture(*this, *debug);
}

// 0 means that no speed could be found; startTraceCapture turns that into an error.
unsigned ARMHardwareTargetInterface::autoSWOSpeed(unsigned traceClock)
{
    ARMDebugInterface *debug = debugInterface();
    return debug ? debug->autoSWOSpeed(traceClock) : 0;
}
