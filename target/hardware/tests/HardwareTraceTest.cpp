/*
 * Runs a fake connected target through trace setup, capture start and stop, and decoding, and
 * checks both what the debug layer was asked to do and which trace items came out. The layer
 * doubles log requests as strings in `trace` and hand back whatever bytes, records or items a test
 * planted in them. Properties have to be set before `bind`, and an ETM or ITM has to be marked as
 * found before `initializeTrace`, so `connectTracing` keeps that order for the Cortex-M tests. The
 * later tests wrap generated ETM and ITM streams in CoreSight frames and compare the decoded list
 * with the program that was walked, with a peer decoder and with the decoder run alone.
 */
#include "HardwareTargetTestDoubles.h"

#include "CoreSightFrameWriter.h"
#include "ETMStreamWriter.h"
#include "OpenCSDPeer.h"
#include "ThumbProgram.h"

#include "base/core/HException.h"
#include "target/options/TracePropertyClasses.h"
#include "target/debug/ARMv7MDebugInterface.h"
#include "target/trace/V4ETMITMDecoder.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace {

// The ids differ so that formatted frames can be split by stream. They reach the properties and
// the log in decimal, so an ITM start is logged as "itm 17 ...".
const unsigned ETMID = 0x10, ITMID = 0x11;

// Which trace units a layer has, the in-use rules of the M-profile layer over them, and the trace
// operations the target asks for, in order.
template <class Base>
class TraceUnitLayer : public Base
{
public:
    using Base::Base;

    bool etmTraceEnabled() override
    {
        // Being present is not enough: the ETM must also be enabled and the source must be one
        // that can carry it, so a layer with an ETM on SWO or MTB reports it as not in use.
        return etmFound && this->etmEnabled() != 0 && portOrBuffer();
    }
    bool itmTraceEnabled() override
    {
        // On SWO a present ITM counts as in use without asking `itmEnabled`; on a trace port or an
        // ETB it must be enabled as well.
        return itmFound && (kind() == ARMDebugInterface::SWO || (portOrBuffer() && this->itmEnabled() != 0));
    }
    // The buffer must both exist and be the selected source, so a test for ETB has to set
    // `etbFound` itself; `connectTracing` leaves it false.
    bool usesETB() override { return etbFound && kind() == ARMDebugInterface::ETB; }
    bool usesMTB() override { return mtbFound && kind() == ARMDebugInterface::MTB; }
    bool hasMTBDWT() override { return mtbDWT; }
    unsigned autoSWOSpeed(unsigned) override { return autoSpeed; }
    void startITMTrace(unsigned id, int timestamping, uint32_t enable, uint32_t privilege, unsigned pcSampling,
                       bool exceptions, bool dataPC, int port) override
    {
        // The two masks are written in hex and the rest in decimal, with flags as 0 or 1. Tests
        // that care about the start of the line compare a prefix.
        trace << QString("itm %1 %2 0x%3 0x%4 %5 %6 %7 %8")
                     .arg(id)
                     .arg(timestamping)
                     .arg(enable, 0, 16)
                     .arg(privilege, 0, 16)
                     .arg(pcSampling)
                     .arg(exceptions)
                     .arg(dataPC)
                     .arg(port);
    }
    void stopITMTrace() override { trace << "itm stop"; }
    void startSWOCapture(unsigned clock, unsigned speed) override
    {
        trace << QString("swo %1 %2").arg(clock).arg(speed);
    }
    void startTracePortCapture(unsigned pins) override { trace << QString("port %1").arg(pins); }
    void stopTraceCapture() override { trace << "capture stop"; }
    void startMTB(uint32_t address, uint32_t size) override
    {
        trace << QString("mtb 0x%1 %2").arg(address, 0, 16).arg(size);
    }
    void stopMTB() override { trace << "mtb stop"; }
    void configure(unsigned triggerPercentage, uint32_t formatterControl) override
    {
        trace << QString("etb start %1 %2").arg(triggerPercentage).arg(formatterControl);
    }
    void disable() override { trace << "etb stop"; }
    // SWO and MTB captures are decoded by the layer itself; here each brings the items set.
    void collectSWOTrace() override { collect("collect swo"); }
    void collectMTBTrace() override { collect("collect mtb"); }
    const uint8_t *getFormattedTraceData(uint32_t &length, bool &formatted) override
    {
        // Logged even when there is nothing to lend. An empty capture returns null, and the tests
        // then expect no matching "release".
        trace << "lend";
        length = uint32_t(captured.size());
        formatted = isFormatted;
        return captured.empty() ? nullptr : captured.data();
    }
    void releaseFormattedTraceData(const uint8_t *data) override
    {
        trace << "release";
        // The pointer coming back must be the one lent, so `captured` must not be resized or
        // reassigned while the decoder holds it.
        EXPECT_EQ(data, captured.data());
    }

    // Requests in the order they arrive. Several tests compare the whole list, so logging another
    // call here changes their expected values.
    QStringList trace;
    bool etmFound = false, itmFound = false, etbFound = false, mtbFound = false, mtbDWT = false;
    // Zero stands for a speed that could not be found; with a project speed of 0 as well, starting
    // an SWO capture has to fail.
    unsigned autoSpeed = 0;
    std::vector<uint8_t> captured;
    bool isFormatted = true;
    // Not used up by a collection: every SWO or MTB collection appends these items again until the
    // test replaces them.
    std::vector<TraceItem> collected;

private:
    // `this->` is required here because the base class depends on the template parameter, and an
    // unqualified name would not be looked up in it.
    unsigned kind() const { return this->traceType(); }
    bool portOrBuffer() const { return kind() == ARMDebugInterface::TracePort || kind() == ARMDebugInterface::ETB; }
    void collect(const char *what)
    {
        trace << what;
        for (const TraceItem &item : collected)
            this->traceItems().append(item);
    }
};

// A Cortex-M layer; its ETM is an ETMv4 or an ETMv3 as the test says.
class TraceCortexMLayer : public TraceUnitLayer<FakeLayer<ARMv7MDebugInterface>>
{
public:
    using TraceUnitLayer::TraceUnitLayer;
    uint32_t readROMTableBase() override { return 0; }
    // An assignment, not a comparison: the core becomes halted and the call reports success.
    bool enterDebugState() override { return halted = true; }
    void exitDebugState(bool) override { halted = false; }
    void setETMv4(bool on) { etmV4 = on; }
    void setSecurityExtension(bool on) { securityExtension = on; }
    // ETMv3 registers; the status register's programming bit follows the control register's.
    uint32_t readETMRegister(int index) override
    {
        // Control bit 0x400 shows up at once as status value 2, so code that writes the control
        // register and then polls the status sees the change on its first read.
        if (index == ARMETMInterface::ETMSR)
            return etm[ARMETMInterface::ETMCR] & 0x400 ? 2 : 0;
        // A register that was never written reads as 0, since the map creates a zero entry on
        // first access.
        return etm[index];
    }
    void writeETMRegister(int index, uint32_t value) override
    {
        etm[index] = value;
        // Writes to other registers are stored but not logged. A test that assigns to `etm`
        // directly bypasses the log too, which lets it prepare a state without leaving a trace of
        // it.
        if (index == ARMETMInterface::ETMCR)
            controlWrites.push_back(value & 0x400 ? "program" : "run");
    }
    std::map<int, uint32_t> etm;
    std::vector<std::string> controlWrites;
};

// An ARM7/ARM9 layer whose trace port hands out ETMv1 cycle records.
class TraceETMv1Layer : public TraceUnitLayer<FakeDebugInterface>
{
public:
    using TraceUnitLayer::TraceUnitLayer;
    const ETMCycleRecord *getTraceData(int portMode, uint32_t &count) override
    {
        // The port mode is logged because it is the value the target has to work out from the ETM
        // control register.
        trace << QString("records %1").arg(portMode);
        count = uint32_t(records.size());
        return records.empty() ? nullptr : records.data();
    }
    void releaseTraceData(const ETMCycleRecord *given) override
    {
        trace << "release records";
        EXPECT_EQ(given, records.data());
    }
    std::vector<ETMCycleRecord> records;
};

using CortexM = RecordingLayer<TraceCortexMLayer>;

// Taking a range rather than a whole vector lets a test split one stream over several frames.
std::vector<CoreSightFrameWriter::Byte> tagged(int id, std::vector<uint8_t>::const_iterator from,
                                               std::vector<uint8_t>::const_iterator to)
{
    std::vector<CoreSightFrameWriter::Byte> out;
    for (; from != to; ++from)
        out.push_back({id, *from});
    return out;
}

std::vector<CoreSightFrameWriter::Byte> tagged(int id, const std::vector<uint8_t> &bytes)
{
    return tagged(id, bytes.begin(), bytes.end());
}

std::vector<CoreSightFrameWriter::Byte> operator+(std::vector<CoreSightFrameWriter::Byte> a,
                                                 const std::vector<CoreSightFrameWriter::Byte> &b)
{
    // The left operand is a copy, so it can be extended and returned. Operand order is byte order:
    // in `etm + itm` the ITM bytes follow the ETM bytes in the frame.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class HardwareTraceTest : public HardwareTargetFixture
{
protected:
    void SetUp() override
    {
        HardwareTargetFixture::SetUp();
        // Registered before the first `set`, as the trace properties the tests assign belong to
        // these classes.
        TracePropertyClasses::registerProjectProperties(system.get());
        set("arm_core_type", "Cortex-M4");
        bind();
    }
    // A connected Cortex-M target with trace on and the source of `type`.
    CortexM &connectTracing(const char *type, bool etm, bool itm)
    {
        set("arm_target_trace_interface_type", type);
        set("arm_target_etm_trace_id", QString::number(ETMID));
        set("arm_target_itm_trace_id", QString::number(ITMID));
        bind();
        CortexM &layer = connectWith<TraceCortexMLayer>();
        // Set before `initializeTrace`, which programs an ETM it finds. Callers choose ETMv4 only
        // after this function returns, so initialization sees an ETMv3 and leaves control writes
        // behind that tests clear first.
        layer.etmFound = etm;
        layer.itmFound = itm;
        target.setTraceEnabled(true);
        target.initializeTrace();
        return layer;
    }
    // The list as letters: E an executed instruction, | a capture separator, ITM items by value.
    static std::string order(ARMDebugInterface &debug)
    {
        std::string out;
        // Anything that is neither a separator nor an executed instruction is shown as its value
        // cast to a character, so ITM writes in these tests use printable letters.
        for (const TraceItem &i : debug.traceItems().all())
            out += i.kind == TraceStart ? '|' : i.kind == InstructionExecuted ? 'E' : char(i.value);
        return out;
    }
};

TEST_F(HardwareTraceTest, InterfaceTypeChoosesTheSourceAndTheInitializationScript)
{
    struct Case {
        const char *type;
        unsigned kind;
        bool pcSampling;
        bool scriptRuns;
    };
    const Case cases[] = {
        {"SWO", ARMDebugInterface::SWO, false, true},
        {"TracePort", ARMDebugInterface::TracePort, false, true},
        {"ETB", ARMDebugInterface::ETB, false, true},
        {"MTB", ARMDebugInterface::MTB, false, true},
        {"PC Sampling", ARMDebugInterface::PCSampling, true, false},
        {"None", ARMDebugInterface::PCSampling, false, false},
    };
    set("target_trace_initialize_script", "EnableTrace(\"$(TraceInterfaceType)\")");
    for (const Case &c : cases) {
        // The host outlives each connection, so scripts from the previous case would otherwise
        // spoil the count below.
        host.scripts.clear();
        set("arm_target_trace_interface_type", c.type);
        bind();
        CortexM &layer = connectWith<TraceCortexMLayer>();
        target.initializeTrace(); // trace is off: nothing is set up
        // With trace off the layer still reports PC sampling as its type, whatever the project
        // selects.
        EXPECT_EQ(layer.traceType(), unsigned(ARMDebugInterface::PCSampling));
        EXPECT_TRUE(host.scripts.empty());

        target.setTraceEnabled(true);
        target.initializeTrace();
        EXPECT_EQ(layer.traceType(), c.kind) << c.type;
        // "PC Sampling" and "None" give the same trace type, so this flag is what tells them
        // apart.
        EXPECT_EQ(layer.pcSamplingEnabled(), c.pcSampling) << c.type;
        EXPECT_EQ(host.scripts.size(), c.scriptRuns ? 1u : 0u) << c.type;
        if (c.scriptRuns) {
            // Named like the event scripts: its own group, its name heading the script's errors.
            EXPECT_TRUE(host.scripts.back().startsWith("Trace Initialize: ")) << c.type;
            // The macro in the script text has been replaced by the project's interface name, for
            // example EnableTrace("ETB").
            EXPECT_TRUE(host.scripts.back().endsWith(QString("EnableTrace(\"%1\")").arg(c.type))) << c.type;
            EXPECT_NE(std::find(host.log.begin(), host.log.end(), "group: Executing trace initialization script"),
                      host.log.end())
                << c.type;
        }
        target.disconnect();
    }
}

TEST_F(HardwareTraceTest, PCSamplingDecodesNothing)
{
    CortexM &layer = connectTracing("PC Sampling", true, true);
    // An item from before the decode shows that the list is left untouched: not even a separator
    // is added, although both an ETM and an ITM are present.
    layer.traceItems().append(Instrumentation, 0, 1, 'z', 0);
    target.stopTraceCapture();
    target.decodeTrace();
    EXPECT_EQ(order(layer), "z");
    EXPECT_TRUE(layer.trace.isEmpty());
}

TEST_F(HardwareTraceTest, SWOCaptureNeedsASpeed)
{
    set("arm_target_trace_clock_speed", "72000000");
    set("arm_target_trace_SWO_speed", "0");
    set("arm_target_itm_timestamping_enable", "Global");
    CortexM &layer = connectTracing("SWO", false, true);
    host.messages.clear();
    try {
        target.startTraceCapture();
        FAIL() << "started without a speed";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Cannot determine SWO speed");
    }
    // The failure comes before the speed is announced and before any SWO request, so a failed
    // start leaves no capture running on the layer.
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_FALSE(layer.trace.filter("swo").size());

    layer.autoSpeed = 4500000;
    layer.trace.clear();
    target.startTraceCapture();
    EXPECT_EQ(host.messages, QStringList({"Setting SWO speed to 4500000 Hz"}));
    // Exactly two requests, with the ITM set up before the capture is started. The 2 in the prefix
    // below is the timestamping argument that "Global" produces.
    ASSERT_EQ(layer.trace.size(), 2);
    EXPECT_TRUE(layer.trace[0].startsWith(QString("itm %1 2 ").arg(ITMID))) << layer.trace[0].toStdString();
    EXPECT_EQ(layer.trace[1], "swo 72000000 4500000");

    // A speed in the project is used as it stands.
    set("arm_target_trace_SWO_speed", "1000000");
    // Rebinding brings the new speed to the target without reconnecting; `autoSpeed` is still
    // 4500000, so the result shows that the project value wins.
    bind();
    layer.trace.clear();
    target.startTraceCapture();
    EXPECT_EQ(layer.trace.last(), "swo 72000000 1000000");
}

TEST_F(HardwareTraceTest, StartAndStopFollowTheSource)
{
    set("arm_target_trace_port_size", "4-bit");
    set("arm_target_mtb_ram_address", "20000000");
    set("arm_target_mtb_ram_size", "1024 bytes");
    struct Case {
        const char *type;
        QStringList started, stopped;
    };
    const Case cases[] = {
        {"TracePort", {"port 4"}, {"capture stop"}},
        {"ETB", {"etb start 0 0"}, {"etb stop"}},
        {"MTB", {"mtb 0x20000000 1024"}, {"mtb stop"}},
    };
    for (const Case &c : cases) {
        // No ETM or ITM is present, so the log holds just the request for the capture itself. The
        // text properties arrive as numbers: "4-bit" as 4 and "1024 bytes" as 1024.
        CortexM &layer = connectTracing(c.type, false, false);
        layer.etbFound = layer.mtbFound = true;
        target.startTraceCapture();
        EXPECT_EQ(layer.trace, c.started) << c.type;
        layer.trace.clear();
        target.stopTraceCapture();
        EXPECT_EQ(layer.trace, c.stopped) << c.type;
        target.disconnect();
    }
}

TEST_F(HardwareTraceTest, AnETBSharedByTheETMAndTheITMCapturesFormatted)
{
    for (const bool itm : {false, true}) {
        CortexM &layer = connectTracing("ETB", true, itm);
        layer.etbFound = true;
        target.startTraceCapture();
        // The second number is the formatter control: 0 while the ETM has the buffer to itself, 1
        // once the ITM writes to it too and the bytes must carry stream ids.
        EXPECT_EQ(layer.trace.last(), itm ? "etb start 0 1" : "etb start 0 0");
        target.disconnect();
    }
}

TEST_F(HardwareTraceTest, AnETMv3IsIdentifiedProgrammedHeldAndRestarted)
{
    CortexM &layer = connectTracing("TracePort", true, false);
    // These writes come from `initializeTrace` inside `connectTracing`: the ETM ends up held in
    // programming mode until a capture starts.
    EXPECT_EQ(layer.controlWrites, (std::vector<std::string>{"run", "program"}));
    layer.controlWrites.clear();
    target.startTraceCapture();
    // Just the first and last control writes are pinned, so the start may write the register more
    // often in between, as long as it ends with the ETM running.
    EXPECT_EQ(layer.controlWrites.front(), "program");
    EXPECT_EQ(layer.controlWrites.back(), "run");
    layer.controlWrites.clear();
    target.stopTraceCapture();
    EXPECT_EQ(layer.controlWrites, (std::vector<std::string>{"program"}));
    layer.controlWrites.clear();
    target.restartTrace();
    // A restart goes through programming mode again even though the stop above already left the
    // ETM there.
    EXPECT_EQ(layer.controlWrites, (std::vector<std::string>{"program", "run"}));
}

TEST_F(HardwareTraceTest, AResetRestartsATracingETM)
{
    CortexM &v3 = connectTracing("TracePort", true, false);
    v3.controlWrites.clear();
    target.resetTarget(true, false);
    EXPECT_EQ(v3.controlWrites, (std::vector<std::string>{"program", "run"}));
    target.disconnect();

    CortexM &v4 = connectTracing("TracePort", true, false);
    // Switched after the connection, so the writes of the ETMv3 setup are already in the log and
    // have to be cleared before the reset is judged.
    v4.setETMv4(true);
    v4.etm[1] = 1; // TRCPRGCTLR: enabled
    v4.controlWrites.clear();
    target.resetTarget(true, false);
    EXPECT_EQ(v4.etm[1], 0u) << "an ETMv4 is stopped";
    // The ETMv3 control register must not be touched on an ETMv4, where the reset path goes
    // through register 1 instead.
    EXPECT_TRUE(v4.controlWrites.empty());
    target.disconnect();

    CortexM &none = connectTracing("TracePort", false, false);
    none.controlWrites.clear();
    target.resetTarget(true, false);
    EXPECT_TRUE(none.controlWrites.empty()) << "no ETM, nothing written";
}

TEST_F(HardwareTraceTest, OnlyAnMProfileCoreWithTheSecurityExtensionHasIt)
{
    EXPECT_FALSE(target.hasSecurityExtension()) << "not connected";
    CortexM &layer = connectTracing("TracePort", false, false);
    EXPECT_FALSE(target.hasSecurityExtension());
    EXPECT_FALSE(target.hasCMSE());
    // Changed on a live connection: both answers follow the core when asked and are not kept from
    // connect time.
    layer.setSecurityExtension(true);
    EXPECT_TRUE(target.hasSecurityExtension());
    EXPECT_TRUE(target.hasCMSE()) << "the project's CMSE question is answered by the core";
}

TEST_F(HardwareTraceTest, StreamsAndTheirNames)
{
    CortexM &layer = connectTracing("TracePort", true, false);
    unsigned id = 0;
    EXPECT_EQ(target.traceStreamCount(), 1);
    EXPECT_EQ(target.traceStreamName(0, id), "ETM");
    EXPECT_EQ(id, ETMID);
    // The ITM is listed first when present, which moves the ETM from index 0 to index 1. An index
    // therefore holds only while the units in use stay the same; the id stays with its stream.
    layer.itmFound = true;
    EXPECT_EQ(target.traceStreamCount(), 2);
    EXPECT_EQ(target.traceStreamName(0, id), "ITM");
    EXPECT_EQ(id, ITMID);
    EXPECT_EQ(target.traceStreamName(1, id), "ETM");
    EXPECT_EQ(id, ETMID);
    // The debugger offers the streams by these names and ids.
    ARMTargetInterface &arm = target;
    int traceID = 0;
    EXPECT_EQ(arm.coreCount(), 2);
    EXPECT_STREQ(arm.coreName(0, traceID), "ITM");
    EXPECT_EQ(traceID, int(ITMID));
    EXPECT_STREQ(arm.coreName(1, traceID), "ETM");
    EXPECT_EQ(traceID, int(ETMID));
}

TEST_F(HardwareTraceTest, FeaturesFollowTheUnitsInUse)
{
    struct Case {
        bool etm, itm, etmV4, mtbDWT;
        unsigned features;
    };
    // An ETMv3 and an ITM add up: 0xC0000 and 0x100000 give 0x1C0000. An ETMv4 gives 0x1F0000 with
    // or without an ITM, and `mtbDWT` brings even that down to 0xC0000.
    const Case cases[] = {
        {false, false, false, false, 0},       {false, true, false, false, 0x100000},
        {true, false, false, false, 0xC0000},  {true, true, false, false, 0x1C0000},
        {true, true, true, false, 0x1F0000},   {true, false, true, false, 0x1F0000},
        {true, true, true, true, 0xC0000},
    };
    // One connection serves all the rows, so the capabilities have to be worked out again on each
    // call.
    CortexM &layer = connectTracing("TracePort", false, false);
    for (const Case &c : cases) {
        layer.etmFound = c.etm;
        layer.itmFound = c.itm;
        layer.setETMv4(c.etmV4);
        layer.mtbDWT = c.mtbDWT;
        EXPECT_EQ(target.traceCapabilities(), c.features) << c.etm << c.itm << c.etmV4 << c.mtbDWT;
    }
    target.disconnect();

    // Any other core with an ETM in use has every feature.
    auto &arm9 = connectWith<TraceETMv1Layer>();
    arm9.etmFound = true;
    // Configured directly because `connectTracing` builds a Cortex-M layer. Without a port type
    // and an ETM id, `etmTraceEnabled` would stay false.
    arm9.setTraceConfiguration(ARMDebugInterface::TracePort, ETMID, 0);
    EXPECT_EQ(target.traceCapabilities(), 0x1F0000u);
}

TEST_F(HardwareTraceTest, OneSeparatorBetweenCaptures)
{
    CortexM &layer = connectTracing("SWO", false, true);
    layer.collected = {TraceItem{Instrumentation, 0, 1, 'a', 0, 0}};
    target.decodeTrace();
    EXPECT_EQ(order(layer), "a"); // the first capture needs no separator
    // Emptied explicitly because the layer would deliver 'a' again. The list is no longer empty,
    // so this decode adds a separator and nothing else, giving "a|".
    layer.collected = {};
    target.decodeTrace();
    layer.collected = {TraceItem{Instrumentation, 0, 1, 'b', 0, 0}};
    target.decodeTrace();
    EXPECT_EQ(order(layer), "a||b"); // the empty capture between has its own separator

    // The readers see the records in order, again after a rewind; a separator has no address.
    target.rewindTrace();
    std::string read;
    // Records are handed out as untyped pointers and null marks the end.
    while (const void *record = target.nextTraceRecord()) {
        const TraceItem &item = *static_cast<const TraceItem *>(record);
        read += item.kind == TraceStart ? '|' : char(item.value);
        if (item.kind == TraceStart) {
            EXPECT_EQ(item.address, 0xFFFFFFFFu);
            EXPECT_EQ(item.value, 0u);
        }
    }
    EXPECT_EQ(read, "a||b");

    target.clearTrace();
    EXPECT_TRUE(layer.traceItems().empty());
    EXPECT_EQ(layer.trace.last(), "capture stop");
    // The reader is at its end after a clear, with no rewind needed.
    EXPECT_EQ(target.nextTraceRecord(), nullptr);
}

TEST_F(HardwareTraceTest, ExecutionCountsAreReadByAddress)
{
    CortexM &layer = connectTracing("SWO", false, true);
    // Out of order and with 0x1000 twice, to show that reading sorts and merges. The address with
    // its top bit set must sort last and must not be sign-extended into the 64-bit result.
    for (uint32_t address : {0x3000u, 0x1000u, 0x2000u, 0x1000u, 0x80000000u})
        layer.addExecutionCount(address, 1);
    target.firstExecutionCount();
    std::vector<std::pair<uint64_t, uint64_t>> read;
    uint64_t address = 0, count = 0;
    while (target.nextExecutionCount(address, count))
        read.push_back({address, count});
    EXPECT_EQ(read, (std::vector<std::pair<uint64_t, uint64_t>>{
                        {0x1000, 2}, {0x2000, 1}, {0x3000, 1}, {0x80000000, 1}}));
    // The total sums the counts, not the distinct addresses: 2 + 1 + 1 + 1 is 5 for four
    // addresses.
    EXPECT_EQ(target.executionCountTotal(), 5u);
    target.resetExecutionCounts();
    EXPECT_EQ(target.executionCountTotal(), 0u);
    target.firstExecutionCount();
    EXPECT_FALSE(target.nextExecutionCount(address, count));
}

// A "B ." at 0x2000, so that every ETMv4 atom is one instruction item.
std::vector<uint8_t> loopHeader()
{
    ETMv4StreamWriter w;
    // Bit 0 of the address marks Thumb state; the instruction itself is at 0x2000.
    w.start(0x2001);
    return w.bytes;
}

TEST_F(HardwareTraceTest, ITMRecordsPastTheLastETMRecordComeLast)
{
    host.putHalfwords(0x2000, {0xE7FE, 0xBF00});
    CortexM &layer = connectTracing("ETB", true, true);
    layer.etbFound = true;
    layer.setETMv4(true);
    // Makes the list non-empty, so that the decode has to begin with a separator: "z|".
    layer.traceItems().append(Instrumentation, 0, 1, 'z', 0); // an earlier capture
    const std::vector<uint8_t> header = loopHeader();
    CoreSightFrameWriter frames;
    // The ETM header is split after ten bytes so that 'a' arrives before any instruction can be
    // decoded. The second frame completes the header and adds two atoms, and the third holds ITM
    // writes alone, which gives "aEEbc".
    frames.frame(tagged(ETMID, header.begin(), header.begin() + 10) + tagged(ITMID, {0x01, 'a'}));
    frames.frame(tagged(ETMID, header.begin() + 10, header.end()) + tagged(ETMID, {0xF7, 0xF7}));
    frames.frame(tagged(ITMID, {0x01, 'b', 0x01, 'c'}));
    layer.captured = frames.bytes;
    target.decodeTrace();
    EXPECT_EQ(order(layer), "z|aEEbc");
    EXPECT_EQ(layer.trace, QStringList({"lend", "release"}));
}

TEST_F(HardwareTraceTest, TheUnitsInUseAndTheFormatPickTheDecoder)
{
    host.putHalfwords(0x2000, {0xE7FE, 0xBF00});
    const std::vector<uint8_t> v4 = [] {
        std::vector<uint8_t> bytes = loopHeader();
        // Each 0xF7 is one executed atom, and with the branch-to-self at 0x2000 each atom is one
        // item, hence "EE".
        bytes.insert(bytes.end(), {0xF7, 0xF7});
        return bytes;
    }();
    const std::vector<uint8_t> v3 = [] {
        ETMv3StreamWriter w;
        w.isync(0x2001);
        w.atom(true);
        w.flushAtoms();
        return w.bytes;
    }();
    auto framed = [](const std::vector<CoreSightFrameWriter::Byte> &content) {
        CoreSightFrameWriter frames;
        frames.frame(content);
        return frames.bytes;
    };
    struct Case {
        const char *name;
        bool etm, itm, etmV4, formatted;
        std::vector<uint8_t> captured;
        std::string decoded;
    };
    // In the first row the ETM bytes lead the frame, yet the ITM item comes first in the list. In
    // the rows with a single unit in use, the bytes of the other stream are dropped.
    const Case cases[] = {
        {"ETMv3 and ITM", true, true, false, true, framed(tagged(ETMID, v3) + tagged(ITMID, {0x01, 'i'})), "iE"},
        {"ETMv3 framed", true, false, false, true, framed(tagged(ETMID, v3) + tagged(ITMID, {0x01, 'i'})), "E"},
        {"ETMv4 raw", true, false, true, false, v4, "EE"},
        {"ITM raw", false, true, false, false, {0x01, 'a', 0x01, 'b'}, "ab"},
        {"ITM framed", false, true, false, true, framed(tagged(ITMID, {0x01, 'a'}) + tagged(ETMID, v3)), "a"},
    };
    for (const Case &c : cases) {
        CortexM &layer = connectTracing("ETB", c.etm, c.itm);
        layer.etbFound = true;
        layer.setETMv4(c.etmV4);
        // Tells the target whether `captured` is made of frames or is a bare stream, so it has to
        // match how the row's bytes were built.
        layer.isFormatted = c.formatted;
        layer.captured = c.captured;
        target.decodeTrace();
        EXPECT_EQ(order(layer), c.decoded) << c.name;
        target.disconnect();
    }
}

TEST_F(HardwareTraceTest, ETMv1RecordsComeFromThePortCapture)
{
    struct Case {
        uint32_t etmcr;
        QStringList trace;
    };
    // The port mode comes from the control register: 0x10 asks for mode 1 and 0x20 for mode 2. For
    // 0x30 the records are not even requested.
    const Case cases[] = {
        {0x10, {"records 1", "release records"}},
        {0x20, {"records 2", "release records"}},
        {0x30, {}}, // a reserved port size decodes nothing
    };
    for (const Case &c : cases) {
        auto &arm9 = connectWith<TraceETMv1Layer>();
        // `etmFound` stays false here, so this decode does not depend on it; the trace port type
        // and the control register are enough.
        arm9.setTraceConfiguration(ARMDebugInterface::TracePort, ETMID, 0);
        arm9.etm[ARMETMInterface::ETMCR] = c.etmcr;
        // Zeroed records, since the test looks at how they are borrowed and at the progress, not
        // at decoded instructions.
        arm9.records.resize(3000);
        host.progress.clear();
        target.decodeTrace();
        EXPECT_EQ(arm9.trace, c.trace) << c.etmcr;
        if (!c.trace.isEmpty()) {
            // Progress opens at 0 of 3000 and closes with all 3000 done and a total of -1.
            EXPECT_EQ(host.progress.front(), std::make_pair(0, 3000));
            EXPECT_EQ(host.progress.back(), std::make_pair(3000, -1));
            EXPECT_EQ(host.progressText, "$Decoding trace");
        }
        target.disconnect();
    }
}

// A random Thumb program's ETMv4 trace with ITM writes between its frames, as a trace port
// captures it.
struct PortCapture
{
    // `program` and `frames` have been initialized by the time this body runs, although they are
    // declared below it.
    PortCapture()
    {
        const std::vector<ThumbProgram::Step> steps = program.walk(4, 200);
        ETMv4StreamWriter w;
        w.start(program.base | 1);
        w.walk(steps);
        // Puts the last pending atoms into `w.bytes` before the stream is cut up; otherwise the
        // trace could end before `executed` does.
        w.flushAtoms();
        for (const ThumbProgram::Step &s : steps)
            executed.push_back({s.address, s.executed});
        frames.fullSync();
        // Up to nine ETM bytes share a frame with one two-byte ITM write, so 20 bytes would make
        // frames of 9, 9 and 2. The ITM value is the offset cut to eight bits: 261 is written as
        // 5.
        for (size_t i = 0; i < w.bytes.size(); i += 9) {
            const size_t end = std::min(w.bytes.size(), i + 9);
            frames.frame(tagged(ETMID, w.bytes.begin() + long(i), w.bytes.begin() + long(end)) +
                         tagged(ITMID, {0x01, uint8_t(i)}));
            ++itmWrites;
        }
    }
    ThumbProgram program = ThumbProgram::random(9, 4);
    // One entry per step, including instructions whose condition failed, which are kept with
    // false.
    std::vector<std::pair<uint32_t, bool>> executed;
    CoreSightFrameWriter frames;
    size_t itmWrites = 0;
};

std::vector<std::pair<uint32_t, bool>> etmInstructions(const TraceItemList &items)
{
    std::vector<std::pair<uint32_t, bool>> out;
    for (const TraceItem &i : items.all())
        if (i.source == int(ETMID))
            out.push_back({i.address & ~1u, i.kind == InstructionExecuted});
    return out;
}

TEST_F(HardwareTraceTest, AFormattedETMv4AndITMCaptureDecodesIntoTheTraceList)
{
    const PortCapture capture;
    // The decoder needs the program's code to turn atoms into instructions, so the image must be
    // in memory before the target stops.
    host.load(capture.program.base, capture.program.image);
    CortexM &layer = connectTracing("TracePort", true, true);
    layer.setETMv4(true);
    layer.captured = capture.frames.bytes;
    // Neither the capture nor the decode is called directly: running the target starts the one,
    // and stopping and polling lead to the other.
    target.go();
    target.stop();
    bool stopped = false;
    target.pollStopped(stopped);
    EXPECT_EQ(layer.trace.filter("port").size(), 1);
    EXPECT_EQ(layer.trace.mid(layer.trace.size() - 2), QStringList({"lend", "release"}));

    // As the program ran and as the peer decodes it (its frames start aligned, without the sync),
    // and item for item as the decoder alone gives it.
    EXPECT_EQ(etmInstructions(layer.traceItems()), capture.executed);
    OpenCSDPeer peer(true, capture.program.image, capture.program.base, true, ETMID, true);
    std::vector<std::pair<uint32_t, bool>> theirs;
    // Skips the four bytes written by `fullSync`, as this peer expects its first byte to be the
    // start of a frame.
    for (const auto &i : peer.decode({capture.frames.bytes.begin() + 4, capture.frames.bytes.end()}).instructions)
        theirs.push_back({i.address, i.executed});
    EXPECT_EQ(theirs, capture.executed);
    FakeTraceTarget alone;
    alone.load(capture.program.base, capture.program.image);
    FakeDebugInterface aloneDebug;
    V4ETMITMDecoder decoder(alone, aloneDebug, target.architecture(), uint32_t(target.coreType()),
                            capture.frames.bytes.data(), capture.frames.bytes.size(), false, ETMID, ITMID);
    decoder.run();
    // Fatal on a mismatch because the loop indexes both lists with the same counter.
    ASSERT_EQ(layer.traceItems().size(), aloneDebug.traceItems().size());
    size_t itm = 0;
    for (size_t i = 0; i < layer.traceItems().size(); ++i) {
        const TraceItem &ours = layer.traceItems().at(i), &theirs = aloneDebug.traceItems().at(i);
        EXPECT_EQ(std::make_tuple(ours.kind, ours.address, ours.value, ours.source),
                  std::make_tuple(theirs.kind, theirs.address, theirs.value, theirs.source))
            << "item " << i;
        itm += ours.source == int(ITMID);
    }
    EXPECT_EQ(itm, capture.itmWrites);
    // Instructions that failed their condition are in the list but are not counted as executed.
    EXPECT_EQ(target.executionCountTotal(), uint64_t(std::count_if(
        capture.executed.begin(), capture.executed.end(), [](const auto &e) { return e.second; })));
}

TEST_F(HardwareTraceTest, ATruncatedCaptureDecodesWhatItHolds)
{
    const PortCapture capture;
    host.load(capture.program.base, capture.program.image);
    CortexM &layer = connectTracing("TracePort", true, true);
    layer.setETMv4(true);
    // Cut inside a frame, past the middle.
    const std::vector<uint8_t> &whole = capture.frames.bytes;
    // With the 4-byte sync and 16-byte frames, ten frames make 164 bytes. The cut is then at 98 +
    // 7 = 105, five bytes into the seventh frame.
    layer.captured.assign(whole.begin(), whole.begin() + long(whole.size() * 3 / 5 + 7));
    target.decodeTrace();
    const auto decoded = etmInstructions(layer.traceItems());
    ASSERT_FALSE(decoded.empty());
    // Shows that the cut lost something, and also keeps the `std::equal` below within
    // `capture.executed`, since it reads as many entries there as `decoded` has.
    ASSERT_LT(decoded.size(), capture.executed.size());
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), capture.executed.begin()));
    EXPECT_EQ(layer.trace.last(), "release");

    // Nothing captured is no error.
    layer.captured.clear();
    layer.trace.clear();
    const size_t before = layer.traceItems().size();
    target.decodeTrace();
    // The layer returned null, so there is nothing to give back and no "release" follows.
    EXPECT_EQ(layer.trace, QStringList({"lend"}));
    EXPECT_EQ(layer.traceItems().size(), before + 1); // the separator waits for the next capture
}

} // namespace
