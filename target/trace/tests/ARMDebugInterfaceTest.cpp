/*
 * Checks the base debug layer against fakes that record what the layer asks of them. Each test
 * drives a public function or a numbered script function, then compares the recorded calls,
 * messages or register writes with the expected ones. Most expectations are exact lists, so an
 * additional, missing or reordered call fails a test. The recorders keep adding to their lists,
 * which is why some tests clear them between steps.
 */
#include "DebugLayerFixture.h"

#include "base/core/InstallDirectories.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// The plain layer with the reset, wait and block reads it is asked for recorded.
class BaseLayer : public FakeDebugInterface
{
public:
    using FakeDebugInterface::FakeDebugInterface;

    // Records the length and still does the read, so that a verification compares real data.
    bool readByteBlock(uint32_t address, uint32_t length, uint8_t *data) override
    {
        blockReads.push_back(length);
        return FakeDebugInterface::readByteBlock(address, length, data);
    }
    void resetDebugInterfaceHardware() override { ++hardwareResets; }
    // Answers at once with the preset result; the timeout is only recorded.
    bool waitForDebugState(uint32_t timeout) override
    {
        waitedFor = timeout;
        return stops;
    }
    void setNSRST(bool level) override { resetLine = level; }
    uint32_t idcode() override { return 0x4BA00477; }

    std::vector<uint32_t> blockReads;
    int hardwareResets = 0;
    uint32_t waitedFor = 0;
    bool stops = true;
    bool resetLine = false;
};

class ARMDebugInterfaceTest : public DebugLayerFixture<BaseLayer>
{
};

TEST_F(ARMDebugInterfaceTest, IdentifiesByIDCODEInALogGroup)
{
    // All zeros and all ones are what a data line stuck low or high reads as, so neither is taken
    // for an IDCODE.
    for (uint32_t bad : {0u, 0xFFFFFFFFu})
        EXPECT_EQ(thrownMessage([&] { layer.identifyTarget(bad); }),
                  "Cannot identify target, please check JTAG connections and target power");
    EXPECT_TRUE(layer.identification().isEmpty());
    // The value has seven digits; the text pads it to eight.
    layer.identifyTarget(0x0BA0477);
    EXPECT_EQ(layer.identification(), "Device ID: 0x00BA0477");
    EXPECT_EQ(host.messages, QStringList{"Device ID: 0x00BA0477"});
    // The exact list also shows that the two refused codes left no group in the log.
    EXPECT_EQ(host.log, (std::vector<QString>{"group: Identifying", "end: "}));

    // A device the installation's list knows is named, its IDCODE kept beside the name.
    QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/tool"), 1);
    layer.identifyTarget(0x4BA00477);
    EXPECT_EQ(layer.identification(), "Cortex (0x4BA00477)");
    EXPECT_EQ(host.messages.last(), "Cortex (0x4BA00477)");
}

TEST_F(ARMDebugInterfaceTest, VerifiesInChunksUpToTheFirstDifference)
{
    // A length of zero succeeds without a read, so the null pointer is never used.
    EXPECT_TRUE(layer.verifyBytes(0x1000, 0, nullptr));
    EXPECT_TRUE(layer.blockReads.empty());

    std::vector<uint8_t> image(40000);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i * 7);
    layer.writeBytes(0x20000000, uint32_t(image.size()), image.data());
    EXPECT_TRUE(layer.verifyBytes(0x20000000, uint32_t(image.size()), image.data()));
    // 40000 bytes are two full chunks of 16384 and a rest of 7232.
    EXPECT_EQ(layer.blockReads, (std::vector<uint32_t>{16384, 16384, 7232}));

    layer.blockReads.clear();
    // Byte 20000 lies in the second chunk, which covers 16384 to 32767, so the third chunk must
    // not be read any more.
    image[20000] ^= 1;
    EXPECT_FALSE(layer.verifyBytes(0x20000000, uint32_t(image.size()), image.data()));
    EXPECT_EQ(layer.blockReads, (std::vector<uint32_t>{16384, 16384}));
}

TEST_F(ARMDebugInterfaceTest, SamplesAreRecordedAndCounted)
{
    // A sample with address 0 is dropped: it enters neither the list nor the counts.
    layer.addTraceSample(5, 0);
    EXPECT_EQ(layer.traceSamples().size(), 0u);
    EXPECT_EQ(layer.executionCountTotal(), 0u);

    layer.addTraceSample(10, 0x100);
    layer.addTraceSample(12, 0x100);
    // This raises a count without adding a sample. The total becomes 2 + 5 = 7 while the list
    // stays at two entries.
    layer.addExecutionCount(0x80, 5);
    ASSERT_EQ(layer.traceSamples().size(), 2u);
    EXPECT_EQ(layer.traceSamples().at(1).address, 0x100u);
    EXPECT_EQ(layer.traceSamples().at(1).timestamp, 12u);
    EXPECT_EQ(layer.traceSamples().at(1).kind, InstructionExecuted);
    EXPECT_EQ(layer.executionCount(0x100), 2u);
    EXPECT_EQ(layer.executionCount(0x80), 5u);
    EXPECT_EQ(layer.executionCountTotal(), 7u);

    // Samples and counts are separate stores, each with its own clear function.
    layer.clearTraceSamples();
    layer.clearExecutionCounts();
    EXPECT_EQ(layer.traceSamples().size(), 0u);
    EXPECT_EQ(layer.executionCountTotal(), 0u);
    EXPECT_EQ(layer.executionCount(0x100), 0u);
}

TEST_F(ARMDebugInterfaceTest, ExecutionCountingNeedsSWOOrPCSampling)
{
    // Counting is possible before any configuration is set. Afterwards the trace type decides, and
    // the array below is indexed by it: types 0 and 4 allow counting, 1 to 3 don't.
    EXPECT_TRUE(layer.canExecutionCount());
    const bool expected[] = {true, false, false, false, true};
    for (unsigned type = 0; type < 5; ++type) {
        layer.setTraceConfiguration(type, 0, 0);
        EXPECT_EQ(layer.canExecutionCount(), expected[type]) << type;
    }
}

TEST_F(ARMDebugInterfaceTest, ResetRunsTheProjectScriptOrTheHardwareResetWhenEnabled)
{
    // No script is set yet, so the reset goes to the hardware.
    layer.resetDebugInterface();
    EXPECT_EQ(layer.hardwareResets, 1);

    // Script function 66 sets a property by name. With the reset disabled, the call below does
    // nothing: the hardware count stays at 1 and no script runs.
    callScript(66, {"reset_debug_interface_enabled", "false"});
    layer.resetDebugInterface();
    EXPECT_EQ(layer.hardwareResets, 1);
    EXPECT_TRUE(host.scripts.empty());

    set("target_debug_interface_reset_script", "ResetDebug()");
    // The project is handed over again after its property has changed. Function 58 then runs the
    // script once, and the hardware count doesn't move.
    target.setProject(project, debug);
    callScript(58);
    EXPECT_EQ(layer.hardwareResets, 1);
    ASSERT_EQ(host.scripts.size(), 1u);
    EXPECT_TRUE(host.scripts[0].contains("ResetDebug()")) << host.scripts[0].toStdString();
}

TEST_F(ARMDebugInterfaceTest, BaseScriptFunctions)
{
    // The number in front of each entry is the one callScript takes. Two names,
    // resetDebugInterface and trst, share number 58.
    layer.registerScriptFunctions(nullptr, nullptr);
    EXPECT_EQ(host.registered,
              (QStringList{"54 setNSRST ARM7JTAGTargetInterface.prototype.setNSRST 1",
                           "55 setNTRST ARM7JTAGTargetInterface.prototype.setNTRST 1",
                           "58 resetDebugInterface ARM7JTAGTargetInterface.prototype.resetDebugInterface 1",
                           "58 trst ARM7JTAGTargetInterface.prototype.trst 1",
                           "59 idcode ARM7JTAGTargetInterface.prototype.idcode 0",
                           "61 runTestIdle ARM7JTAGTargetInterface.prototype.runTestIdle 0",
                           "53 waitForDebugState ARM7JTAGTargetInterface.prototype.waitForDebugState 1",
                           "66 setDebugInterfaceProperty ARM7JTAGTargetInterface.prototype.setDebugInterfaceProperty 2"}));

    EXPECT_EQ(callScript(59), 0x4BA00477u);
    // Script arguments are given as text; the layer turns "true" into a bool and "250" into a
    // number.
    callScript(54, {"true"});
    EXPECT_TRUE(layer.resetLine);
    callScript(53, {"250"});
    EXPECT_EQ(layer.waitedFor, 250u);

    // A wait that fails reaches the script as an exception, and so does a property name the layer
    // doesn't accept.
    layer.stops = false;
    EXPECT_EQ(thrownMessage([&] { callScript(53, {"10"}); }), "cannot stop CPU");
    EXPECT_EQ(thrownMessage([&] { callScript(66, {"has_etm", "true"}); }),
              "cannot set debug interface property : has_etm");
}

TEST_F(ARMDebugInterfaceTest, RegisterViewEntriesTellDesignatorsFromAddresses)
{
    struct Case {
        uint32_t address, page;
        bool memoryMapped;
        uint64_t location;
    };
    // A memory-mapped register keeps its address as its number. Otherwise the page goes above the
    // low 16 bits: page 0x913 and address 3 give 0x9130003, and page 0 leaves 0x22 as it is.
    const Case cases[] = {{0xE000EDF0, 0, true, 0xE000EDF0}, {3, 0x913, false, 0x9130003}, {0x22, 0, false, 0x22}};
    DebuggerRegisterList view;
    for (const Case &c : cases)
        layer.addDebuggerRegister(view, c.address, "R", DebuggerRegister::ReadOnly, 4, {}, c.memoryMapped, c.page);
    // Asserted, not just expected, because the loop indexes the cases by the view's size.
    ASSERT_EQ(view.size(), std::size(cases));
    for (size_t i = 0; i < view.size(); ++i) {
        const DebuggerRegister &entry = *view[i];
        EXPECT_EQ(entry.number, cases[i].location) << i;
        // This flag is the inverse of memory-mapped and tells a designator from an address of the
        // same value.
        EXPECT_EQ(entry.flag2, !cases[i].memoryMapped) << i;
        EXPECT_TRUE(!entry.flag1 && entry.flag3 && !entry.flag4) << i;
        EXPECT_EQ(entry.access, DebuggerRegister::ReadOnly);
        EXPECT_STREQ(entry.name, "R");
    }
}

// A layer whose every memory transfer fails.
class FailingLayer : public FakeDebugInterface
{
public:
    using FakeDebugInterface::FakeDebugInterface;
    bool readBytes(uint32_t, uint32_t, uint8_t *) override { return false; }
    bool writeHalfWords(uint32_t, uint32_t, const uint16_t *) override { return false; }
    bool readHalfWords(uint32_t, uint32_t, uint16_t *) override { return false; }
    bool writeWords(uint32_t, uint32_t, const uint32_t *) override { return false; }
    bool readWords(uint32_t, uint32_t, uint32_t *) override { return false; }
};

// The block functions report failure by returning false, but a single read returns the data itself
// and has no spare value for an error. The message carries the failing address in lowercase hex:
// 0x2000000A appears as 0x2000000a.
TEST(ARMDebugInterfaceUnitTest, AFailedSingleUnitTransferIsThrownNotReturnedAsData)
{
    FailingLayer layer;
    const std::pair<std::function<void()>, const char *> cases[] = {
        {[&] { layer.writeWord(0x20000000, 1); }, "Cannot write target memory at 0x20000000"},
        {[&] { layer.readWord(0x20000004); }, "Cannot read target memory at 0x20000004"},
        {[&] { layer.writeHalfWord(0x20000008, 1); }, "Cannot write target memory at 0x20000008"},
        {[&] { layer.readHalfWord(0x2000000A); }, "Cannot read target memory at 0x2000000a"},
        {[&] { layer.readByte(0x2000000B); }, "Cannot read target memory at 0x2000000b"},
    };
    for (const auto &[call, message] : cases)
        EXPECT_EQ(thrownMessage(call), message);
}

// The trace buffer's registers as the layer writes them.
class BufferLayer : public FakeDebugInterface
{
public:
    using FakeDebugInterface::FakeDebugInterface;
    // Recording before the write is passed on gives one list in the order of the writes, which the
    // tests below compare as a whole.
    void writeRegister(int index, uint32_t value) override
    {
        writes.push_back({index, value});
        FakeDebugInterface::writeRegister(index, value);
    }
    bool isCoreSight() const override { return coreSight; }
    bool isTraceMemoryController() const override { return tmc; }

    std::vector<std::pair<int, uint32_t>> writes;
    bool coreSight = false, tmc = false;
};

TEST(ARMDebugInterfaceBufferTest, ConfigureSetsTheTriggerAndFormatterForTheBufferKind)
{
    using Writes = std::vector<std::pair<int, uint32_t>>;
    using E = ARMETBInterface;
    BufferLayer plain;
    plain.etb[E::RAMDepth] = 0x800;
    // The trigger counter is the given percentage of the depth: 25 % of 0x800 is 0x200.
    plain.configure(25, 0x1234);
    // Capture is stopped first and started last, so the counter and pointers change only while it
    // is off. This kind of buffer gets no formatter write, and 0x1234 appears nowhere.
    EXPECT_EQ(plain.writes, (Writes{{E::Control, 0}, {E::TriggerCounter, 0x200}, {E::RAMReadPointer, 0},
                                    {E::RAMWritePointer, 0}, {E::Control, 1}}));

    BufferLayer tmc;
    tmc.coreSight = tmc.tmc = true;
    // Beyond 32 bits in the product of depth and percentage.
    tmc.etb[E::RAMDepth] = 0x40000000;
    // 0x40000000 times 50 is 0xC80000000, and a hundredth of that is 0x20000000. A product cut to
    // 32 bits would be 0x80000000 and give a far smaller counter.
    tmc.configure(50, 0x1233);
    // The formatter and mode writes come before the start of capture; of the passed 0x1233, 0x33
    // reaches the formatter register.
    EXPECT_EQ(tmc.writes, (Writes{{E::Control, 0}, {E::TriggerCounter, 0x20000000}, {E::RAMReadPointer, 0},
                                  {E::RAMWritePointer, 0}, {E::FormatterFlushControl, 0x33}, {E::Mode, 0},
                                  {E::Control, 1}}));
    tmc.writes.clear();
    // Disabling is one write to the control register and leaves the pointers alone.
    tmc.disable();
    EXPECT_EQ(tmc.writes, (Writes{{E::Control, 0}}));
}

} // namespace
