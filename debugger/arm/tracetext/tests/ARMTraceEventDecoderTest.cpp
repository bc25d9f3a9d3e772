/*
 * Drives ARMTraceEventDecoder over hand-written records and compares the texts, numbers and counts
 * it gives back. A scripted environment plays both the trace and the target: the records, code
 * halfwords, memory words and function starts that a test puts into it are what the decoder sees.
 * The line-collecting helper seeks to event 0 and then drains nextTraceEvent, so one decoder can
 * be walked again with another filter. Reads of target memory are counted, which lets a test tell
 * a name remembered or taken from the program image from one fetched again.
 */
#include "ARMTraceEventDecoder.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Thumb code from 0x100 and functions by address range; every instruction disassembles to
// its address.
class ScriptedTraceEnvironment : public ARMTraceEnvironment
{
public:
    void rewindTrace() override { position = 0; }
    const ARMTraceRecord *nextTraceRecord() override
    {
        // The pointer goes into the records vector, so a test has to fill records before the walk;
        // null marks the end of the trace.
        return position < records.size() ? &records[position++] : nullptr;
    }
    uint32_t vectorBase() override { return 0; }
    uint32_t peekWord(uint32_t address) override
    {
        ++targetReads;
        // The count check comes first because operator[] would insert a missing address; an
        // address that no test set reads as 0.
        return memory.count(address) ? memory[address] : 0;
    }
    bool programCode(uint32_t address, uint32_t size, uint8_t *bytes) override
    {
        // Goes by halfwords, low byte first whatever bigEndianData says, as BE8 keeps code
        // little-endian. One missing halfword fails the whole read, and the bytes before it are
        // already written by then.
        for (uint32_t i = 0; i < size; i += 2) {
            if (!code.count(address + i))
                return false;
            bytes[i] = code[address + i] & 0xFF;
            bytes[i + 1] = code[address + i] >> 8;
        }
        return true;
    }
    bool programWord(uint32_t address, uint32_t &value) override
    {
        uint8_t b[4];
        if (!programCode(address, 4, b))
            return false;
        // Bytes 00 00 04 01 give 0x00000401 when the data is big-endian and 0x01040000 otherwise.
        value = bigEndianData ? uint32_t(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3]
                              : uint32_t(b[3]) << 24 | b[2] << 16 | b[1] << 8 | b[0];
        return true;
    }
    QString symbolAt(uint32_t address) override
    {
        // A function covers 0x20 bytes from its start, so with leaf at 0x200 the last address
        // named is 0x21F.
        for (const auto &[start, name] : functions)
            if (address >= start && address < start + 0x20)
                return name;
        return QString();
    }
    int instructionSetAt(uint32_t) override { return 2; }
    QString disassemble(uint32_t address, const uint8_t *, bool) override
    {
        return QStringLiteral("insn %1").arg(address, 0, 16);
    }
    bool isFilteredOut(uint32_t) override { return false; }
    QString taskName(uint32_t value) override { return value == 7 ? QStringLiteral("idle") : QString(); }
    bool codeIsLittleEndian() override { return true; }

    std::vector<ARMTraceRecord> records;
    size_t position = 0;
    std::map<uint32_t, uint16_t> code;
    std::map<uint32_t, uint32_t> memory;
    std::map<uint32_t, QString> functions;
    int targetReads = 0;
    // A BE8 image: data big-endian, code little-endian.
    bool bigEndianData = false;
};

// Kind 0 with nothing but an address is the record of one executed instruction.
ARMTraceRecord executed(uint32_t address) { return {0, address, 0, 0, 0, 0}; }

QStringList lines(ARMTraceEventDecoder &decoder, int filter = 0xFFFF)
{
    decoder.seekTraceEvent(filter, 0);
    QStringList out;
    uint64_t address, timestamp;
    QString text;
    int kind, number;
    while (decoder.nextTraceEvent(filter, address, timestamp, text, kind, number))
        out << text;
    return out;
}

TEST(ARMTraceEventDecoder, CallsAndReturnsGetLinesOfTheirOwn)
{
    ScriptedTraceEnvironment env;
    env.functions = {{0x100, "main"}, {0x200, "leaf"}, {0x300, "other"}};
    env.code[0x100] = 0xF000;  // BL 0x200
    // The low bits hold 0x7E halfwords, or 0xFC bytes, counted from the pc at 0x104, which gives
    // 0x200.
    env.code[0x102] = 0xF87E;
    env.code[0x200] = 0x4770;  // BX lr
    // The target of BLX r3 stands in a register, so only the next executed address, 0x300, can
    // tell which function was called.
    env.code[0x104] = 0x4798;  // BLX r3
    env.code[0x300] = 0xBF00;
    env.records = {executed(0x100), executed(0x200), executed(0x104), executed(0x300)};
    ARMTraceEventDecoder decoder(&env, true, 0);
    EXPECT_EQ(lines(decoder), QStringList({"insn 100", "leaf Called", "insn 200", "leaf Returned", "insn 104",
                                           "other Called", "insn 300"}));
    // Calls and returns only.
    EXPECT_EQ(lines(decoder, ARMTraceEventDecoder::FunctionCalled | ARMTraceEventDecoder::FunctionReturned),
              QStringList({"leaf Called", "leaf Returned", "other Called"}));
    // Four instructions, two calls and one return.
    EXPECT_EQ(decoder.traceEventCount(0xFFFF), 7);
}

TEST(ARMTraceEventDecoder, RecordTexts)
{
    ScriptedTraceEnvironment env;
    // Eleven records give ten lines, since the second of the two kind 8 records adds none. On port
    // 31 the value 7 goes through taskName and becomes idle. In the kind 9 records, 3 names two
    // events while 0 reads as an overflow.
    env.records = {{4, 0, 1, 0x41, 0, 0},       {4, 1, 4, 0x2A, 0, 0},         {4, 31, 4, 7, 0, 0},
                   {2, 0x20000010, 2, 0xBEEF, 0, 0}, {3, 0x20000004, 1, 5, 0, 0}, {8, 0, 0, 0, 0, 0},
                   {8, 0, 0, 0, 0, 0},           {9, 0, 0, 3, 0, 0},            {9, 0, 0, 0, 0, 0},
                   {0, 0xFFFFFFFF, 0, 0, 0, 0},  {5, 0, 0, 3, 0, 0}};
    ARMTraceEventDecoder decoder(&env, true, 0);
    EXPECT_EQ(lines(decoder), QStringList({"#0 A", "#1 0x0000002a", "idle Scheduled", "Write 0xbeef to 0x20000010",
                                           "Read 0x05 from 0x20000004", "Sleeping", "Event: CPI EXCCNT",
                                           "Trace Overflow", "***Invalid PC****", "HardFault Entered"}));
}

TEST(ARMTraceEventDecoder, InterruptNamesComeFromTheVectorTableOnce)
{
    ScriptedTraceEnvironment env;
    env.functions = {{0x400, "UART_IRQHandler"}};
    // Entry 16 of the table, at 0x40, has bit 0 set for Thumb, so 0x401 stands for the handler at
    // 0x400.
    env.memory[16 * 4] = 0x401;
    env.records = {{5, 0, 0, 16, 0, 0}, {6, 0, 0, 16, 0, 0}, {5, 0, 0, 17, 0, 0}};
    ARMTraceEventDecoder decoder(&env, true, 0);
    EXPECT_EQ(lines(decoder), QStringList({"UART_IRQHandler Entered", "UART_IRQHandler Exited", "ExtIRQ 1 Entered"}));
    // One read serves both the entry and the exit of exception 16; the other is for 17, whose
    // table entry is 0 and leaves it the numbered name, 17 - 16 = 1.
    EXPECT_EQ(env.targetReads, 2);

    // The vector table is data: on BE8 its entries are big-endian while the code is not.
    ScriptedTraceEnvironment be8;
    be8.bigEndianData = true;
    be8.functions = env.functions;
    // As code halfwords these are the bytes 00 00 04 01, the big-endian word 0x401. They come from
    // the program image, so the target is not read at all.
    be8.code = {{16 * 4, 0x0000}, {16 * 4 + 2, 0x0104}};
    be8.records = {{5, 0, 0, 16, 0, 0}};
    ARMTraceEventDecoder be8Decoder(&be8, true, 0);
    EXPECT_EQ(lines(be8Decoder), QStringList({"UART_IRQHandler Entered"}));
    EXPECT_EQ(be8.targetReads, 0);

    // Exception numbers mean something else on A/R cores: 14 is IRQ here, where M-profile has
    // PendSV.
    ARMTraceEventDecoder arDecoder(&env, false, 0);
    EXPECT_EQ(arDecoder.traceExceptionName(14), "IRQ");
    EXPECT_EQ(arDecoder.traceExceptionName(6), "Unknown");
}

TEST(ARMTraceEventDecoder, OtherCoresAreCountedButHidden)
{
    ScriptedTraceEnvironment env;
    env.records = {{4, 0, 1, 0x41, 0, 1}, {4, 0, 1, 0x42, 0, 2}};
    // With core 2 selected the record of core 1 gives no text, yet the event returned carries
    // number 1, while the count takes in only the shown one.
    ARMTraceEventDecoder decoder(&env, true, 2);
    decoder.seekTraceEvent(0xFFFF, 0);
    uint64_t address, timestamp;
    QString text;
    int kind, number;
    ASSERT_TRUE(decoder.nextTraceEvent(0xFFFF, address, timestamp, text, kind, number));
    EXPECT_EQ(text, "#0 B");
    EXPECT_EQ(number, 1);
    EXPECT_EQ(decoder.traceEventCount(0xFFFF), 1);
}

TEST(ARMTraceEventDecoder, DirectCallTargetsOfBlAndBlx)
{
    ScriptedTraceEnvironment env;
    ARMTraceEventDecoder decoder(&env, false, 0);
    // ARM branches count from the instruction's address plus 8, Thumb ones from it plus 4. The
    // first case gives 0x1000 + 8 + 4 = 0x100C; the last rounds 0x1006 down to 0x1004 before
    // adding 4, as this BLX lands in word-aligned ARM code.
    const struct
    {
        uint32_t address;
        bool thumb;
        uint8_t bytes[4];
        uint32_t target;
    } cases[] = {
        {0x1000, false, {0x01, 0x00, 0x00, 0xEB}, 0x100C}, // BL
        {0x1000, false, {0x01, 0x00, 0x00, 0xFB}, 0x100E}, // BLX with H set: a halfword further
        {0x1002, true, {0x00, 0xF0, 0x02, 0xF8}, 0x100A},  // BL from a halfword address
        {0x1002, true, {0x00, 0xF0, 0x02, 0xE8}, 0x1008},  // BLX: from the word-aligned pc
    };
    for (const auto &c : cases) {
        uint32_t target = 0;
        ASSERT_TRUE(decoder.directCallTarget(c.address, c.bytes, c.thumb, target)) << std::hex << c.target;
        EXPECT_EQ(target, c.target);
    }
}

} // namespace
