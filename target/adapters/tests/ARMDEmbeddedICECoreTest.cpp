// The ARM7/ARM9 EmbeddedICE operations of the ARMD record end to end on an emulated ARM7TDMI and
// ARM920T behind devices before and after them on the chain (the ARM9 with its 67-bit scan
// chain 1 and 35-bit register loads), through each layer that carries them: the register
// context of every mode (ARM and Thumb state) saved at a stop and restored for the run, core
// registers and memory through injected instructions, the debug comms channel, and the same
// scans reaching the core whichever layer sent them.
#include "ARMDEmbeddedICEDefaults.h"
#include "ARMDLayer.h"
#include "EmulatedBoard.h"
#include "SimulatorTestBench.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

constexpr uint32_t armLoop = 0x1000, thumbLoop = 0x1100, data = 0x8000;
enum : unsigned { DebugControl = 0, DebugStatus = 1, DBGRQ = 2 };

EmulatedBoard::Wiring chainWiring()
{
    EmulatedBoard::Wiring wiring;
    wiring.before = {{5, 0x06413041}};
    wiring.after = {{7, 0x0BA0A477}};
    return wiring;
}

enum class Core { ARM7TDMI, ARM920T };

std::unique_ptr<EmulatedBoard> boardWith(Core core)
{
    if (core == Core::ARM7TDMI)
        return std::make_unique<EmulatedBoard>(chainWiring(), std::make_unique<EmulatedArm7>());
    return std::make_unique<EmulatedBoard>(chainWiring(), std::make_unique<EmulatedArm9>(EmulatedArm9::ARM920T));
}

// A core running a counting loop (r0 only), and a record of one layer addressing its TAP.
struct Arm7Board {
    explicit Arm7Board(ARMDLayer layer, uint32_t flags = ARMDConfigThumb, Core kind = Core::ARM7TDMI)
        : owned(boardWith(kind)), board(*owned), pins(board), scans(board)
    {
        if (kind == Core::ARM920T)
            flags |= ARMDConfigARM9;
        ARMD_init(&record);
        pins.install(&record);
        record.irPre = 7, record.drPre = 1, record.irPost = 5, record.drPost = 1;
        ARMDInstallLayer(record, layer, scans, flags);
        record.ARMD_resetTAP(&record);
        record.ARMD_idleClock(&record);
        place(armLoop, SimulatorTestBench::assemble("1: add r0, r0, #1\n b 1b\n", "armv4t", false));
        place(thumbLoop, SimulatorTestBench::assemble("1: adds r0, #1\n b 1b\n", "armv4t", true));
        registers().setRegisterValue(15, armLoop);
        registers().setRegisterValue(16, 0xD3);
    }
    void place(uint32_t address, const std::vector<uint8_t> &code)
    {
        engine().writeBytes(address, uint32_t(code.size()), code.data());
    }
    // DBGRQ, DBGACK seen, DBGRQ released.
    void halt()
    {
        record.ARMD_writeICERegister(&record, DebugControl, DBGRQ);
        EXPECT_EQ(record.ARMD_readICERegister(&record, DebugStatus) & 9, 9u);
        record.ARMD_writeICERegister(&record, DebugControl, 0);
        record.ARMD_selectScanChain(&record, 1);
        record.ARMD_setIR(&record, 12);
    }
    EmulatedArm7 &core() { return board.coreArm7(); }
    EmulatedCortexAREngine &engine() { return core().engine(); }
    ARMRegisters &registers() { return engine().registerFile; }

    std::unique_ptr<EmulatedBoard> owned;
    EmulatedBoard &board;
    ARMDPinAdapter pins;
    ARMDScanAdapter scans;
    ARMDRecord record{};
};

class ARMDEmbeddedICECore : public ::testing::TestWithParam<std::tuple<ARMDLayer, Core>>
{
protected:
    bool arm9() const { return std::get<1>(GetParam()) == Core::ARM920T; }
    Arm7Board f{std::get<0>(GetParam()), ARMDConfigThumb, std::get<1>(GetParam())};
    ARMDRecord &r = f.record;
};

INSTANTIATE_TEST_SUITE_P(All, ARMDEmbeddedICECore,
                         ::testing::Combine(::testing::Values(ARMDLayer::Pins, ARMDLayer::ByteStream, ARMDLayer::Batched),
                                            ::testing::Values(Core::ARM7TDMI, Core::ARM920T)),
                         [](const auto &info) {
                             return ARMDLayerName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == Core::ARM7TDMI ? "ARM7TDMI" : "ARM920T");
                         });

} // namespace

TEST_P(ARMDEmbeddedICECore, TheContextOfEveryModeIsSavedAtAStopAndRestoredForTheRun)
{
    // The register file's first 37 slots are the context's words, in the same order.
    const uint32_t modes[] = {0x10, 0x13, 0x11, 0x12, 0x17, 0x1B, 0x1F, 0x30, 0x33, 0x31};
    for (uint32_t mode : modes) {
        SCOPED_TRACE(mode);
        const bool thumb = mode & 0x20;
        ARMRegisters &regs = f.registers();
        for (int n = 0; n < ARMDCoreContext::Count; ++n)
            regs.setRegisterValue(n, 0x01000000u * uint32_t(n) + mode);
        regs.setRegisterValue(16, 0xC0 | mode);
        regs.setRegisterValue(15, thumb ? thumbLoop : armLoop);
        f.core().advance(41);
        f.halt();
        const uint32_t r0 = regs.registerValue(0);
        ARMDCoreContext context;
        ASSERT_EQ(r.ARMD_saveContext(&r, &context, 0), 1);
        // A DBGRQ stop gives the last instruction run.
        EXPECT_EQ(context.words[ARMDCoreContext::PC], f.core().stoppedAt() - (thumb ? 2 : 4));
        EXPECT_EQ(context.words[0], r0);
        EXPECT_EQ(context.words[ARMDCoreContext::CPSR] & 0xFF, 0xC0 | mode) << "the T bit comes back in CPSR";
        for (int n = 1; n < ARMDCoreContext::Count; ++n) {
            if (n == ARMDCoreContext::PC || n == ARMDCoreContext::CPSR)
                continue;
            EXPECT_EQ(context.words[n], 0x01000000u * uint32_t(n) + mode) << "word " << n;
        }
        EXPECT_TRUE(f.core().halted());

        // Changed words go back into every bank, and the core runs on from the saved PC.
        for (int n = 1; n < ARMDCoreContext::Count; ++n)
            if (n != ARMDCoreContext::PC && n != ARMDCoreContext::CPSR)
                context.words[n] ^= 0x00AA0000;
        context.words[0] = 7;
        r.ARMD_restoreContext(&r, &context, 0);
        EXPECT_FALSE(f.core().halted());
        EXPECT_EQ(regs.registerValue(15), context.words[ARMDCoreContext::PC]) << "the run starts at the saved PC";
        EXPECT_EQ(regs.registerValue(16) & 0xFF, 0xC0 | mode);
        for (int n = 1; n < ARMDCoreContext::Count; ++n) {
            if (n == ARMDCoreContext::PC || n == ARMDCoreContext::CPSR)
                continue;
            EXPECT_EQ(regs.registerValue(n), (0x01000000u * uint32_t(n) + mode) ^ 0x00AA0000) << "slot " << n;
        }
        const uint32_t before = regs.registerValue(0);
        EXPECT_GE(before, 7u);
        f.core().advance(10);
        EXPECT_GT(regs.registerValue(0), before) << "the loop runs on";
        const uint32_t pc = regs.registerValue(15);
        EXPECT_TRUE(pc >= (thumb ? thumbLoop : armLoop) && pc < (thumb ? thumbLoop : armLoop) + 8) << pc;
    }
}

TEST_P(ARMDEmbeddedICECore, AStateOnlySaveReadsTheCurrentRegistersInEitherState)
{
    // Modes 1 (ARM) and 2 (Thumb) read r0-r7, the PC and CPSR only; the batched layer records
    // and replays them as one piece.
    ARMRegisters &regs = f.registers();
    for (const bool thumb : {false, true}) {
        SCOPED_TRACE(thumb);
        for (int n = 0; n < 8; ++n)
            regs.writeRegister(n, 0x00C00000u * uint32_t(n + 1) + thumb);
        regs.setRegisterValue(16, thumb ? 0xF3 : 0xD3);
        regs.setRegisterValue(15, thumb ? thumbLoop : armLoop);
        f.core().advance(30);
        f.halt();
        const uint32_t r0 = regs.readRegister(0);
        ARMDCoreContext context;
        ASSERT_EQ(r.ARMD_saveContext(&r, &context, thumb ? 2 : 1), 1);
        EXPECT_EQ(r.portState & (ARMDPortRecord | ARMDPortReplay), 0u);
        EXPECT_EQ(context.words[0], r0);
        for (int n = 1; n < 8; ++n)
            EXPECT_EQ(context.words[n], 0x00C00000u * uint32_t(n + 1) + thumb) << n;
        EXPECT_EQ(context.words[ARMDCoreContext::PC], f.core().stoppedAt() - (thumb ? 2 : 4));
        EXPECT_EQ(context.words[ARMDCoreContext::CPSR] & 0xFF, thumb ? 0xF3u : 0xD3u);
        r.ARMD_restoreContext(&r, &context, 1);
        EXPECT_FALSE(f.core().halted());
    }
}

TEST_P(ARMDEmbeddedICECore, ACoreWithoutThumbStateIsSavedInARMStateEvenWhenAskedForThumb)
{
    Arm7Board g{std::get<0>(GetParam()), 0, std::get<1>(GetParam())};
    ARMRegisters &regs = g.registers();
    for (int n = 0; n < 8; ++n)
        regs.writeRegister(n, 0x00D00000u * uint32_t(n + 1));
    g.core().advance(30);
    g.halt();
    const uint32_t r0 = regs.readRegister(0);
    ARMDCoreContext context;
    ASSERT_EQ(g.record.ARMD_saveContext(&g.record, &context, 2), 1);
    EXPECT_EQ(context.words[0], r0);
    for (int n = 1; n < 8; ++n)
        EXPECT_EQ(context.words[n], 0x00D00000u * uint32_t(n + 1)) << n;
    EXPECT_EQ(context.words[ARMDCoreContext::PC], g.core().stoppedAt() - 4);
    EXPECT_EQ(context.words[ARMDCoreContext::CPSR] & 0xFF, 0xD3u);
}

TEST_P(ARMDEmbeddedICECore, RegistersAndMemoryMoveThroughInjectedInstructions)
{
    f.core().advance(20);
    f.halt();
    ARMRegisters &regs = f.registers();
    // Repeated values are idle clocks, and still reach every register.
    const uint32_t fives[3] = {5, 5, 5};
    r.ARMD_writeCoreRegisters(&r, 0, 0xE, 3, fives);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(regs.readRegister(n), 5u) << n;
    // Five values: on ARM9 a pair, then 35-bit words, the repeat as an idle clock.
    const uint32_t five[5] = {0x11, 0x22, 0x22, 0x22, 0x55};
    r.ARMD_writeCoreRegisters(&r, 0, 0x3E, 5, five);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(regs.readRegister(n), five[n - 1]) << n;
    r.ARMD_writeCoreRegister(&r, 4, 0xC0FFEE11);
    EXPECT_EQ(regs.readRegister(4), 0xC0FFEE11u);
    EXPECT_EQ(r.ARMD_readCoreRegister(&r, 4), 0xC0FFEE11u);
    uint32_t three[3] = {};
    r.ARMD_readCoreRegisters(&r, 0, 0x1C, 3, three);
    EXPECT_EQ(three[2], 0xC0FFEE11u);
    EXPECT_EQ(three[0], 0x22u);

    // 60 bytes: two system-speed STMs (14 words, then one); back through LDMs.
    std::vector<uint8_t> block(60);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uint8_t(3 * i + 1);
    const unsigned accesses = f.core().systemSpeedAccesses;
    r.ARMD_writeBlock(&r, data, 60, block.data(), 0);
    EXPECT_EQ(f.core().systemSpeedAccesses - accesses, 2u);
    EXPECT_EQ(f.engine().readWord(data), 0x0A070401u);
    EXPECT_EQ(f.engine().readWord(data + 56), 0xB2AFACA9u);
    std::vector<uint8_t> back(60);
    r.ARMD_readBlock(&r, data, 60, back.data(), 0);
    EXPECT_EQ(back, block);
    r.ARMD_writeBlock(&r, data + 0x100, 8, block.data(), 1);
    EXPECT_EQ(f.engine().readWord(data + 0x100), 0x0104070Au) << "big-endian words";
    r.ARMD_readBlock(&r, data + 0x100, 8, back.data(), 1);
    EXPECT_TRUE(std::equal(block.begin(), block.begin() + 8, back.begin()));

    // 20000 bytes verify in two pieces; a difference in the second piece fails.
    std::vector<uint8_t> image(20000);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i * 7 + (i >> 8));
    f.engine().writeBytes(0x10000, uint32_t(image.size()), image.data());
    EXPECT_EQ(r.ARMD_verifyBlock(&r, 0x10000, 20000, image.data(), 0), 1);
    const uint8_t changed = image[19000] ^ 0x40;
    f.engine().writeBytes(0x10000 + 19000, 1, &changed);
    EXPECT_EQ(r.ARMD_verifyBlock(&r, 0x10000, 20000, image.data(), 0), 0);

    const uint8_t bytes[5] = {0x11, 0x22, 0x33, 0x44, 0x55};
    r.ARMD_writeBytes(&r, data + 0x201, 5, bytes);
    EXPECT_EQ(f.engine().readWord(data + 0x204), 0x5544u);
    uint8_t bytesBack[5] = {};
    r.ARMD_readBytes(&r, data + 0x201, 5, bytesBack);
    EXPECT_TRUE(std::equal(bytes, bytes + 5, bytesBack));
    const uint16_t halves[3] = {0xBEEF, 0xCAFE, 0x1234};
    r.ARMD_writeHalfWords(&r, data + 0x302, 3, halves);
    EXPECT_EQ(f.engine().readWord(data + 0x304), 0x1234CAFEu);
    uint16_t halvesBack[3] = {};
    r.ARMD_readHalfWords(&r, data + 0x302, 3, halvesBack);
    EXPECT_TRUE(std::equal(halves, halves + 3, halvesBack));
    const uint32_t words[2] = {0x89ABCDEF, 0x01234567};
    r.ARMD_writeWords(&r, data + 0x400, 2, words);
    uint32_t wordsBack[2] = {};
    r.ARMD_readWords(&r, data + 0x400, 2, wordsBack);
    EXPECT_EQ(wordsBack[1], 0x01234567u);
    EXPECT_EQ(f.engine().readWord(data + 0x400), 0x89ABCDEFu);
    EXPECT_TRUE(f.core().halted());
}

TEST_P(ARMDEmbeddedICECore, TheChannelWaitsForTheCoreAndGivesUp)
{
    EmulatedCortexAREngine &e = f.engine();
    const uint32_t words[2] = {0x600DF00D, 0xBAD};
    // The core never reads: the first word goes in, the second gives up after its attempts.
    EXPECT_EQ(r.ARMD_writeDCC(&r, 2, words), 1u);
    EXPECT_TRUE(e.hostToTargetFull);
    EXPECT_EQ(e.hostToTargetWord, 0x600DF00Du);
    EXPECT_EQ(r.ARMD_writeDCC(&r, 1, words + 1), 0u);
    EXPECT_EQ(r.ARMD_writeDCCNoWait(&r, 1, words + 1), 1u);
    EXPECT_EQ(e.hostToTargetWord, 0xBADu) << "written over the unread word";

    uint32_t in[2] = {};
    EXPECT_EQ(r.ARMD_getDCCStatus(&r), 0u);
    EXPECT_EQ(r.ARMD_readDCC(&r, 2, in), 0u) << "nothing sent";
    e.targetToHostWord = 0xFEEDC0DE;
    e.targetToHostFull = true;
    EXPECT_EQ(r.ARMD_getDCCStatus(&r), 2u);
    EXPECT_EQ(r.ARMD_readDCC(&r, 2, in), 1u);
    EXPECT_EQ(in[0], 0xFEEDC0DEu);
    EXPECT_FALSE(e.targetToHostFull);
}

TEST(ARMDEmbeddedICECoreAccess, ASystemSpeedAccessFailsWhenDebugAcknowledgeNeverComes)
{
    Arm7Board f(ARMDLayer::Pins);
    f.core().advance(20);
    f.halt();
    EXPECT_EQ(ARMD_systemSpeedAccess(&f.record, 0xE1A00000), 1);
    // A running core never shows DBGACK; with fast memory access nobody waits for it.
    ARMDCoreContext context;
    ASSERT_EQ(f.record.ARMD_saveContext(&f.record, &context, 0), 1);
    f.record.ARMD_restoreContext(&f.record, &context, 0);
    ASSERT_FALSE(f.core().halted());
    EXPECT_EQ(ARMD_systemSpeedAccess(&f.record, 0xE1A00000), 0);
    f.record.configFlags |= ARMDConfigFastMemory;
    EXPECT_EQ(ARMD_systemSpeedAccess(&f.record, 0xE1A00000), 1);
}

TEST(ARMDEmbeddedICECoreAccess, EveryLayerMovesTheSameScansToTheCore)
{
    for (Core core : {Core::ARM7TDMI, Core::ARM920T}) {
        std::vector<std::vector<Arm7DebugTap::Event>> logs;
        for (ARMDLayer layer : {ARMDLayer::Pins, ARMDLayer::ByteStream, ARMDLayer::Batched}) {
            Arm7Board f(layer, ARMDConfigThumb | ARMDConfigFastMemory, core);
            ARMDRecord &r = f.record;
            f.core().advance(20);
            f.board.tapArm7().logging = true;
            f.halt();
            ARMDCoreContext context;
            ASSERT_EQ(r.ARMD_saveContext(&r, &context, 0), 1);
            std::vector<uint8_t> block(100, 0x5A), back(100);
            r.ARMD_writeBlock(&r, data, 100, block.data(), 0);
            r.ARMD_readBlock(&r, data, 100, back.data(), 0);
            EXPECT_EQ(back, block) << ARMDLayerName(layer);
            uint32_t word = 0;
            r.ARMD_readWords(&r, data, 1, &word);
            r.ARMD_restoreContext(&r, &context, 0);
            // On ARM9, the control bits 32 and 33 of chain 1 receive the padding before a read,
            // whose level the Part leaves open (the pins keep TDI's last level, a bulk shift
            // sends ones); the core takes neither.
            std::vector<Arm7DebugTap::Event> events = f.board.tapArm7().events;
            for (Arm7DebugTap::Event &e : events)
                if (core == Core::ARM920T && e.chain == 1)
                    e.value &= ~(JtagTap::Wide(3) << 32);
            logs.push_back(events);
        }
        EXPECT_GT(logs[0].size(), 500u);
        EXPECT_EQ(logs[1], logs[0]) << "byte-stream " << int(core);
        EXPECT_EQ(logs[2], logs[0]) << "batched " << int(core);
    }
}
