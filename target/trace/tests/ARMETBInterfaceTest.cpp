/*
 * Tests how a trace buffer is read out and its words are turned into bytes or cycle records. The
 * fake keeps the registers in a map and the RAM in a vector, so a test sets up a capture by
 * choosing the RAM, the write pointer and the full flag. The readout code of the base class then
 * works through the fake's register and data functions, and the recorded writes show how it
 * stopped and restarted capture.
 */
#include "ARMETBInterface.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A trace buffer behind its registers: RAM, pointers, status and control, with every write
// recorded.
class FakeETB : public ARMETBInterface
{
public:
    FakeETB(std::vector<uint32_t> ram, uint32_t writePointer, bool full, bool tmc = false,
            bool coreSight = false)
        : ram(std::move(ram)), tmc(tmc), coreSight(coreSight)
    {
        // The parameter has been moved from by now, so the size must come from the member.
        registers[RAMDepth] = uint32_t(this->ram.size());
        registers[RAMWritePointer] = writePointer;
        // Bit 0 of the status says that the buffer has wrapped.
        registers[Status] = (full ? 1 : 0) | 8;
        registers[Control] = 1;
    }
    void configure(unsigned, uint32_t) override {}
    void disable() override {}
    uint32_t readRegister(int index) override { return registers[index]; }
    void writeRegister(int index, uint32_t value) override
    {
        writes.push_back({index, value});
        registers[index] = value;
    }
    void readData(int count, uint32_t *words) override
    {
        // With tmc set the pointer counts bytes: 8 means word 2. Reading wraps at the end of the
        // RAM, which must not be empty, and leaves the pointer register unchanged.
        uint32_t pointer = registers[RAMReadPointer] / (tmc ? 4 : 1);
        for (int i = 0; i < count; ++i)
            words[i] = ram.at(pointer++ % ram.size());
    }
    bool isCoreSight() const override { return coreSight; }
    bool isTraceMemoryController() const override { return tmc; }

    std::vector<uint32_t> ram;
    bool tmc, coreSight;
    std::map<int, uint32_t> registers;
    std::vector<std::pair<int, uint32_t>> writes;
};

TEST(ARMETBInterfaceTest, ReadsTheCaptureOldestFirst)
{
    // In a full buffer the write pointer stands at the oldest word, so reading starts at index 1
    // and ends with index 0.
    FakeETB wrapped({1, 2, 3, 4}, 1, true);
    EXPECT_EQ(wrapped.readTraceBuffer(), (std::vector<uint32_t>{2, 3, 4, 1}));
    // A buffer that isn't full holds only the words below the write pointer, here 0 and 1.
    FakeETB partial({1, 2, 3, 4}, 2, false);
    EXPECT_EQ(partial.readTraceBuffer(), (std::vector<uint32_t>{1, 2}));
    // Capture is stopped for the readout and started again.
    EXPECT_EQ(partial.writes, (std::vector<std::pair<int, uint32_t>>{
                                  {ARMETBInterface::Control, 0}, {ARMETBInterface::RAMReadPointer, 0},
                                  {ARMETBInterface::Control, 1}}));
}

TEST(ARMETBInterfaceTest, EmptyBuffersGiveNothingAndRestartCapture)
{
    FakeETB empty({1, 2}, 0, false);
    EXPECT_TRUE(empty.readTraceBuffer().empty());
    // Even with nothing to read, the last write turns capture on again.
    EXPECT_EQ(empty.writes.back(), std::make_pair(int(ARMETBInterface::Control), 1u));
}

TEST(ARMETBInterfaceTest, PointersAreCheckedAgainstTheRAM)
{
    // 0x100 bytes are 64 words, half of the 128 in the RAM.
    FakeETB tmc(std::vector<uint32_t>(128, 7), 0x100, false, true);
    EXPECT_EQ(tmc.readTraceBuffer().size(), 64u); // a TMC counts bytes
    // A write pointer beyond the depth is cut to the depth, so three words are read.
    FakeETB corrupt({1, 2, 3}, 0x10000000, false);
    EXPECT_EQ(corrupt.readTraceBuffer(), (std::vector<uint32_t>{1, 2, 3}));
    // A depth register of all ones (or any other beyond a trace RAM) reads no more than the cap.
    for (const bool full : {true, false}) {
        FakeETB huge({5}, 0xFFFFFFFF, full);
        // The RAM keeps its single word, which the fake repeats for as many words as are asked
        // for.
        huge.registers[ARMETBInterface::RAMDepth] = 0xFFFFFFFF;
        EXPECT_EQ(huge.readTraceBuffer().size(), size_t(ARMETBInterface::MaxRAMWords)) << full;
    }
}

TEST(ARMETBInterfaceTest, TraceDataIsLittleEndianWithTheFormatterFlag)
{
    FakeETB etb({0x44332211}, 1, false, false, true);
    // The formatted flag is derived from this register, and the call must set it to true.
    etb.registers[ARMETBInterface::FormatterFlushControl] = 1;
    bool formatted = false;
    EXPECT_EQ(etb.readTraceData(formatted), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}));
    EXPECT_TRUE(formatted);
}

TEST(ARMETBInterfaceTest, WordsUnpackIntoCycleRecords)
{
    const struct
    {
        int port;
        uint32_t word;
        std::vector<std::array<int, 3>> records; // pipestat, tracesync, tracepkt
    } cases[] = {
        {0, 0x00A5B3C1, {{1, 1, 8}, {3, 1, 6}, {5, 1, 4}}},
        {1, 0x00ABC5FD, {{5, 0, 0xBF}, {4, 1, 0x57}}},
        {2, 0x000ABCDE, {{6, 1, 0x579B}}},
    };
    for (const auto &c : cases) {
        FakeETB etb({c.word}, 1, false);
        std::vector<std::array<int, 3>> records;
        for (const ETMCycleRecord &r : etb.readCycleRecords(c.port))
            records.push_back({r.pipestat, r.tracesync, r.tracepkt});
        EXPECT_EQ(records, c.records) << c.port;
    }
    // Port 3 has no record layout and gives an empty result, though the buffer holds a word.
    FakeETB etb({1}, 1, false);
    EXPECT_TRUE(etb.readCycleRecords(3).empty());
}

TEST(ARMETBInterfaceTest, RegisterViewFollowsTheBufferKind)
{
    auto names = [](ARMETBInterface &etb) {
        std::vector<std::string> out;
        for (const auto &r : etb.registerView())
            out.push_back(r->name);
        return out;
    };
    FakeETB classic({}, 0, false);
    EXPECT_EQ(names(classic), (std::vector<std::string>{
                                  "Identification", "RAM Depth", "RAM Width", "Status",
                                  "RAM Read Pointer", "RAM Write Pointer", "RAM Trigger Counter",
                                  "Control"}));
    FakeETB tmc({}, 0, false, true, true);
    // Held as a reference so that the last check can compare its address with that of a second
    // call.
    const auto &view = tmc.registerView();
    EXPECT_EQ(view.size(), 19u);
    EXPECT_EQ(std::string(view.front()->name), "RAM Depth");
    EXPECT_EQ(std::string(view.back()->name), "Periodic Synchronisation Counter");
    // The component's page stands above the low 16 bits and the register's number, 194, in them.
    EXPECT_EQ(view.back()->number, 0x907u << 16 | 194);
    const DebuggerRegister &control = *view[view.size() - 2];
    EXPECT_EQ(control.access, DebuggerRegister::ReadWrite);
    // The cast is needed because fieldDescriptions can't be called on a const register.
    const auto fields = const_cast<DebuggerRegister &>(control).fieldDescriptions();
    ASSERT_EQ(fields.size(), 9u);
    EXPECT_EQ(std::string(fields[8].name), "StopTrig");
    EXPECT_EQ(fields[8].start, 13u);
    EXPECT_EQ(view[2]->access, DebuggerRegister::ReadOnly);
    // The debug interfaces' entries: flags 1 and 4 clear, both reached as component registers.
    EXPECT_TRUE(!view[2]->flag1 && view[2]->flag2 && !view[2]->flag4);
    EXPECT_TRUE(!control.flag1 && control.flag2 && !control.flag4);
    EXPECT_EQ(&tmc.registerView(), &view); // built once
}

} // namespace
