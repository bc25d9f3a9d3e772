// SWO trace through the ST-LINK target: the ITM, DWT and TPIU set-up for a run, the probe's
// capture of the program's ITM writes fetched and decoded while it runs and after it halts, and
// PC samples counted per address.
#include "STLinkTestBench.h"

#include "EmulatedTestProgram.h"

#include "settings/PropertyClass.h"
#include "target/core/TargetInterfacePropertyValue.h"
#include "target/options/TracePropertyClasses.h"
#include "target/trace/TraceItem.h"

namespace {

class STLinkTraceTest : public STLinkTestBench
{
protected:
    void SetUp() override
    {
        STLinkTestBench::SetUp();
        TracePropertyClasses::registerProjectProperties(system.get());
        built = TargetProgram::build(EmulatedTestProgram::loop(), "-O1", TargetProgram::an385);
        ASSERT_FALSE(built.image.empty());
        set("arm_target_trace_clock_speed", "72000000");
        set("arm_target_trace_SWO_speed", "2000000");
        set("arm_target_itm_stimulus_port_enable", "0xFFFFFFFF");
        set("arm_target_dwt_PC_sampling_enable", "4096");
        set("arm_target_dwt_trace_exceptions", "Yes");
        set("arm_target_itm_stimulus_port_display", "-1");
        // The library I/O row belongs to the toolchain's project system, which this project lacks.
        system->registerPropertyClass(&libraryIO);
    }
    void TearDown() override
    {
        TargetProgram::remove(built);
        STLinkTestBench::TearDown();
    }
    PropertyClass libraryIO{"LIBRARY_IO_TYPE", PropertyType::String, "General", "Library", "Library I/O",
                            "The library's input and output", "None", 0};
    void startProgram()
    {
        connectTarget();
        target.writeBytes(uint64_t(0), uint32_t(built.image.size()), built.image.data());
        target.resetTarget(true, false);
        target.go();
    }
    // Polls while the core runs a while.
    void runAndPoll(int rounds)
    {
        for (int i = 0; i < rounds; ++i) {
            board.core().advance(500);
            bool stopped = false;
            target.poll(stopped);
        }
    }
    TargetProgram::Built built;
};

TEST_F(STLinkTraceTest, CapturesTheProgramsITMWritesAndCountsPCSamples)
{
    set("arm_target_trace_interface_type", "SWO");
    startProgram();
    ASSERT_TRUE(target.swoCaptureActive());
    // The TPIU runs at 72 MHz / 2 MHz, asynchronous, formatter off; the ITM is unlocked and enabled.
    EXPECT_EQ(coreWord(0xE0040010), 35u);
    EXPECT_EQ(coreWord(0xE00400F0), 2u);
    EXPECT_EQ(coreWord(0xE0040304), 0x100u);
    EXPECT_EQ(coreWord(0xE0042004) & 0x20, 0x20u);

    // Two samples at one address and one at another, as PC-sample packets in the stream.
    extraSwo = {0x17, 0x00, 0x01, 0x00, 0x00, 0x17, 0x00, 0x01, 0x00, 0x00, 0x17, 0x40, 0x00, 0x00, 0x00};
    runAndPoll(10);
    const size_t whileRunning = target.traceItemList().size();
    EXPECT_GT(whileRunning, 0u);
    // What the core writes before the halt is captured, and decoded at the poll that sees the halt.
    board.core().advance(500);
    target.stop();
    bool stopped = false;
    target.poll(stopped);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(target.swoCaptureActive());
    // The bytes captured up to the halt are still decoded: the loop's counter, turn by turn.
    std::vector<uint32_t> values;
    for (const TraceItem &item : target.traceItemList().all())
        if (item.kind == Instrumentation)
            values.push_back(item.value);
    EXPECT_GT(target.traceItemList().size(), whileRunning);
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(values[i], uint32_t(i)) << i;
    target.firstExecutionCount();
    uint64_t address = 0, count = 0;
    std::vector<std::pair<uint64_t, uint64_t>> histogram;
    while (target.nextExecutionCount(address, count))
        histogram.emplace_back(address, count);
    // The suite's SWO decoder reports a sampled PC as its packet value plus one.
    EXPECT_EQ(histogram, (std::vector<std::pair<uint64_t, uint64_t>>{{0x41, 1}, {0x101, 2}}));
    EXPECT_EQ(target.executionCountTotal(), 3u);
    // The next poll fetches nothing; starting again empties the trace and the samples.
    const size_t items = target.traceItemList().size();
    target.poll(stopped);
    EXPECT_EQ(target.traceItemList().size(), items);
    target.startExecution(false, 0, true);
    EXPECT_TRUE(target.traceItemList().empty());
    EXPECT_EQ(target.executionCountTotal(), 0u);
}

TEST_F(STLinkTraceTest, PreparesSWOForTheTraceInterfaceOrTheLibrarysSWOOutput)
{
    const struct {
        const char *interface;
        const char *library;
        bool prepared;
    } cases[] = {{"None", "SWO (Interrupts Disabled)", true}, {"None", "", false}, {"SWO", "", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.interface) + " / " + c.library);
        set("arm_target_trace_interface_type", c.interface);
        set("LIBRARY_IO_TYPE", c.library);
        startProgram();
        EXPECT_EQ(target.swoCaptureActive(), c.prepared);
        EXPECT_EQ(target.traceEnabled(), std::string(c.interface) != "None");
        target.stop();
        target.disconnect();
    }
}

TEST(STLinkDwtControlTest, PCSamplingIntervalsGiveTheirControlWords)
{
    // Without PC sampling only the final word is written.
    const struct {
        unsigned interval;
        bool exceptions;
        std::vector<uint32_t> writes;
    } cases[] = {{0, false, {1}},           {0, true, {0x10001}},           {64, false, {1, 0x1001}},
                 {1024, false, {1, 0x1201}}, {16384, false, {0x1E1, 0x13FF}}, {4096, true, {0x61, 0x11267}}};
    for (const auto &c : cases)
        EXPECT_EQ(ARMSTLinkTargetInterface::dwtControlWrites(c.interval, c.exceptions), c.writes) << c.interval;
}

// The code the target gives its project's architecture: the M profile 1 or 2, the A profile 3 for
// v8-A, v4T -1, and 0 for every architecture the probe's kit has no code for.
TEST_F(STLinkTraceTest, TheArchitectureCodeFollowsTheProjectsCore)
{
    const std::pair<const char *, int> cases[] = {{"ARM7TDMI", -1},  {"Cortex-M0", 1},  {"Cortex-M3", 2},
                                                   {"Cortex-M4", 2},  {"Cortex-M33", 2}, {"Cortex-M55", 2},
                                                   {"Cortex-A53", 3}, {"Cortex-M23", 0}, {"Cortex-A7", 0}};
    for (const auto &[core, code] : cases) {
        set("arm_core_type", core);
        target.setProject(project, debug);
        EXPECT_EQ(target.architectureCode(), code) << core;
    }
}

// The property editors ask the target which shown trace rows stay editable: over SWO the
// port size and the MTB rows cannot be used.
TEST_F(STLinkTraceTest, TheTraceRowsThatSWOCannotUseAreReadOnly)
{
    std::vector<std::unique_ptr<PropertyClass>> classes;
    std::vector<std::unique_ptr<TargetInterfacePropertyValue>> owned;
    std::vector<PropertyValue *> shown;
    for (const auto &[name, text] : {std::pair{"arm_target_trace_interface_type", "SWO"},
                                     {"arm_target_trace_SWO_speed", "2000000"},
                                     {"arm_target_trace_port_size", "4"},
                                     {"arm_target_mtb_ram_size", "0"}}) {
        classes.push_back(std::make_unique<PropertyClass>(name, PropertyType::String, QString(), QString(),
                                                          QString(), QString(), QString(), 0));
        owned.push_back(std::make_unique<TargetInterfacePropertyValue>(classes.back().get()));
        owned.back()->setPropertyValue(text);
        shown.push_back(owned.back().get());
    }
    PropertyValueFilter &filter = target;
    filter.updateReadOnly(project, debug, shown);
    QStringList readOnly;
    for (const auto &value : owned)
        if (value->isReadOnly())
            readOnly << value->propertyClass()->name();
    EXPECT_EQ(readOnly, QStringList({"arm_target_trace_port_size", "arm_target_mtb_ram_size"}));
}

} // namespace
