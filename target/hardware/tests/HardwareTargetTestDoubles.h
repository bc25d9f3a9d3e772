/*
 * Lets a test drive the hardware target's own code with no probe attached and read back, as
 * ordered strings, what it asked of the layers around it. The fixture parks a debug interface in
 * the target double, which gives it up when connecting asks for one; the target then owns it and
 * the test keeps a plain reference. Run control and breakpoint units log into one list, so their
 * relative order can be checked, while adapter steps and host reads have lists of their own.
 * Answer fields must be set before the call that consults them.
 */
#pragma once
// A hardware target over a recording debug interface, bound to a project of the target fixture,
// for the tests of the hardware target's own operations.
#include "ARMHardwareTargetInterface.h"
#include "ARMDBits.h"
#include "ARMDRecord.h"
#include "TraceTestDoubles.h"

#include "base/core/HException.h"
#include "target/core/tests/TargetProjectFixture.h"

#include <QStringList>
#include <memory>

// A debug interface that records the run control the target asks of it and answers the
// questions a test sets. `Layer` picks the architecture family the target sees.
template <class Layer>
class RecordingLayer : public Layer
{
public:
    using Layer::Layer;

    void run() override
    {
        calls << "run";
        // The flag belongs to a base that depends on Layer, so the compiler finds it only through
        // this->.
        this->halted = false;
    }
    void stop() override
    {
        calls << "stop";
        // By now the attempt is logged, and throwing here leaves halted as it was, so a refused
        // stop still shows in calls.
        if (failStop)
            throw HException("Cannot stop processor");
        this->halted = true;
    }
    // Moves no core and leaves halted alone; a test that needs the core in a certain state
    // afterwards says so with setHalted.
    bool runToAddress(uint32_t address, uint32_t) override
    {
        calls << QString("runTo 0x%1").arg(address, 0, 16);
        return runToAnswer;
    }
    // With the default true, beginning debug access on a running core logs a stop, and the
    // outermost end logs the run.
    bool debugAccessAllowed() override { return accessNeedsStop; }
    void detach() override { calls << "detach"; }
    void invalidateMemoryCache() override { calls << "invalidateMemoryCache"; }
    void resetDebugState() override { calls << "resetDebugState"; }
    bool hasVectorCatch() override { return catchesVectors; }
    void setVectorCatch(uint32_t mask) override
    {
        // A layer without vector catch accepts the call silently, leaving no entry.
        if (catchesVectors)
            calls << QString("setVectorCatch 0x%1").arg(mask, 0, 16);
    }
    void stopDebugMonitor() override
    {
        // Logged before the base runs, so whatever the base calls back on this object is listed
        // after it.
        calls << "stopDebugMonitor";
        Layer::stopDebugMonitor();
    }
    void debugBegin() override
    {
        calls << "debugBegin";
        Layer::debugBegin();
    }
    void startDebugMonitor() override
    {
        calls << "startDebugMonitor";
        Layer::startDebugMonitor();
    }
    bool canAttachRunning() override { return attachRunning; }
    void writeInstruction(uint32_t address, uint32_t value, bool isWord) override
    {
        // The last number is the width in bytes: a halfword 0xbe00 at 0x20000000 gives
        // "writeInstruction 0x20000000 0xbe00 2".
        calls << QString("writeInstruction 0x%1 0x%2 %3").arg(address, 0, 16).arg(value, 0, 16).arg(isWord ? 4 : 2);
        Layer::writeInstruction(address, value, isWord);
    }
    ARMRangedBreakpoint *setHardwareBreakpoint(uint32_t address, uint32_t length, uint32_t value, uint32_t mask,
                                               int ignoreCount, uint32_t flags) override
    {
        calls << QString("hardwareBreakpoint 0x%1").arg(address, 0, 16);
        // The unit writes to this layer's calls by reference, so it must not be used after the
        // layer is gone.
        return new HardwareUnit(address, length, value, mask, ignoreCount, flags, calls);
    }
    // Changes the state without a log entry, so preparing a test does not disturb the expected
    // calls.
    void setHalted(bool on) { this->halted = on; }
    bool attachRunning = false;
    bool catchesVectors = false;

    // A breakpoint unit that says when it is planted and taken out.
    class HardwareUnit : public ARMRangedBreakpoint
    {
    public:
        HardwareUnit(uint32_t a, uint32_t l, uint32_t v, uint32_t m, int i, uint32_t f, QStringList &log)
            : ARMRangedBreakpoint(a, l, v, m, i, f), log(log)
        {
        }
        void insertIntoTarget() override { log << "unit in"; }
        void removeFromTarget() override { log << "unit out"; }
        // Only the first address counts; length and mask are ignored, so a unit at 0x100 of length
        // 4 does not match 0x102.
        bool matches(uint32_t address) override { return address == start; }
        QStringList &log;
    };

    QStringList calls;
    bool runToAnswer = true;
    bool accessNeedsStop = true;
    bool failStop = false;
};

using RecordingDebugInterface = RecordingLayer<FakeDebugInterface>;

// A probe whose adapter does nothing; the debug interface it makes is the one the test prepared.
class TestHardwareTarget : public ARMHardwareTargetInterface
{
public:
    explicit TestHardwareTarget(TargetInterfaceHelperFunctions *helper, bool cortexMOnly = false)
        : ARMHardwareTargetInterface(QString(), QString(), "Test Probe", helper, cortexMOnly)
    {
    }

    void openAdapter(const QString &) override { adapterLog << "open"; }
    std::unique_ptr<ARMDebugInterface> createDebugInterface(int kind, ARMCoreType) override
    {
        madeForKind = kind;
        // Moving leaves nextDebugInterface null, so each further connection needs a new one put
        // there first.
        return std::move(nextDebugInterface);
    }
    void closeAdapter() override { adapterLog << "close"; }
    QString implementation() override { return "test"; }
    void selectJTAGDevice(unsigned, unsigned, unsigned, unsigned) override { adapterLog << "select"; }
    // The scan buffers; the scans reach a chain only through scanRecord, when a test gives one.
    void packScanChain(unsigned data, unsigned lsb, unsigned msb) override { ARMD_setBits(scans, data, int(lsb), int(msb)); }
    // Incoming bits sit 1024 bytes after the outgoing ones, so packed data is not read back unless
    // a scan carries it across.
    unsigned unpackScanChain(unsigned lsb, unsigned msb) override { return ARMD_getBits(scans + 1024, int(lsb), int(msb)); }
    void fillScanChain(bool value, unsigned lsb, unsigned msb) override { ARMD_fillBits(scans, value, int(lsb), int(msb)); }
    void scanIR(unsigned length, unsigned count) override { scan(length, count, 1); }
    void scanDR(unsigned length, unsigned count) override { scan(length, count, 0); }
    void scan(unsigned length, unsigned count, int ir)
    {
        // Without a record the incoming half keeps its contents, which are zero from the start.
        if (scanRecord)
            scanRecord->ARMD_shiftInOut(scanRecord, length, count, scans, scans + 1024, ir);
    }
    void setTMS(bool) override {}
    void setTDI(bool) override {}
    bool getTDO() override { return false; }
    void clockTCK() override {}
    void gotoTestLogicReset() override { adapterLog << "test-logic-reset"; }
    void gotoRunTestIdle() override { adapterLog << "run-test-idle"; }
    bool fastMemoryAccesses() override { return fastMemory; }

    std::unique_ptr<ARMDebugInterface> nextDebugInterface;
    ARMDRecord *scanRecord = nullptr;
    uint8_t scans[2048] = {};
    bool fastMemory = false;
    QStringList adapterLog;
    int madeForKind = -1;
};

// The host of the target: address expressions are plain numbers.
class HardwareTargetHost : public FakeTraceTarget
{
public:
    // Base 0 takes the radix from the prefix: "0x10" is 16, "10" is 10 and "010" is 8. Text that
    // is no number gives 0.
    uint32_t evaluate(const QString &expression) override { return expression.toUInt(nullptr, 0); }
    QString expandMacrosWith(const QString &text, const QStringList &macros) override
    {
        return substituteMacros(text, macros);
    }
    bool runScript(const QString &text, const QString &path, const QString &name) override
    {
        // The base gets the script even when failScripts turns the answer into a failure.
        RecordingHelper::runScript(text, path, name);
        return !failScripts;
    }
    // The loader files handed out and not yet given back, as a file cache counts them.
    ElfFile *loadLoaderFile(const QString &path, uint64_t loadOffset) override
    {
        ElfFile *file = RecordingHelper::loadLoaderFile(path, loadOffset);
        // A failed load hands nothing out and is not counted, though its offset is still
        // remembered below.
        if (file)
            loaderFilesOut << path;
        lastLoaderOffset = loadOffset;
        return file;
    }
    void releaseLoaderFile(ElfFile *file) override
    {
        // Needs an earlier successful load, since the list must not be empty. The newest path goes
        // whichever file is returned, so the list serves as a count.
        loaderFilesOut.removeLast();
        RecordingHelper::releaseLoaderFile(file);
    }

    // With servesNoAccess, every unit of a forbidden range reads as its own address's low byte.
    bool readNoAccessBytes(uint64_t address, uint32_t count, uint8_t *data) override
    {
        return noAccess(address, count, data, 1);
    }
    bool readNoAccessHalfWords(uint64_t address, uint32_t count, uint16_t *data) override
    {
        return noAccess(address, count, data, 2);
    }
    bool readNoAccessWords(uint64_t address, uint32_t count, uint32_t *data) override
    {
        return noAccess(address, count, data, 4);
    }
    template <class Unit>
    bool noAccess(uint64_t address, uint32_t count, Unit *data, unsigned size)
    {
        // Logged even when the host then refuses; the count is in units, not bytes.
        noAccessReads << QString("%1 0x%2 %3").arg(size).arg(address, 0, 16).arg(count);
        // Two words at 0x50000020 read 0x20 and 0x24; past 0xFF the value wraps, so 0x500000FE + 4
        // gives 0x02. When refusing, the loop never runs and the caller's buffer stays untouched.
        for (uint32_t i = 0; servesNoAccess && i < count; ++i)
            data[i] = Unit(uint8_t(address + size * i));
        return servesNoAccess;
    }

    bool failScripts = false;
    bool servesNoAccess = false;
    QStringList noAccessReads;
    QStringList loaderFilesOut;
    uint64_t lastLoaderOffset = 0;
};

// A bound test target; `connectWith` connects it over a debug interface of the chosen family.
class HardwareTargetFixture : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        // Registered before bind, so the properties exist when the target is given the project.
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        target.setProjectSystem(system.get());
        bind();
    }
    void TearDown() override
    {
        // Done while the base fixture is still set up, and also for tests that never connected.
        target.disconnect();
        TargetProjectFixture::TearDown();
    }
    // A test that sets a property after SetUp calls this again before connecting, as with a stop
    // script.
    void bind() { target.setProject(project, debug); }
    template <class Layer = FakeDebugInterface>
    RecordingLayer<Layer> &connectWith()
    {
        auto made = std::make_unique<RecordingLayer<Layer>>(&target);
        // Taken before the move, which empties made. For a custom Layer the reference offers both
        // its own members and the recorded calls.
        RecordingLayer<Layer> &layer = *made;
        target.nextDebugInterface = std::move(made);
        target.connect(QString(), false);
        return layer;
    }

    // Declared before target, which holds its address, so it is built first and destroyed last.
    HardwareTargetHost host;
    TestHardwareTarget target{&host};
};
