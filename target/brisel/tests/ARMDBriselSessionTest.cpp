// The Brisel protocol against the emulated probe and board through the USB host seam: a
// debug-port session over SWD and over JTAG (connect, DP IDR, AP memory, Cortex-M halt,
// registers and a step) through the Myrel's link, the Quazzo behind its FTDI bridge, scans at a
// chain position, SWO capture of the emulated ITM, an older firmware whose missing commands fall
// back to the host defaults, and the A/R, ARM11, ARM7 and XScale core commands, one probe command
// an operation.
#include "ARMDBrisel.h"
#include "ARMDBriselModels.h"
#include "ARMDDebugPortSteps.h"
#include "ARTestProgram.h"

#include "EmulatedBoard.h"
#include "EmulatedBriselProbe.h"
#include "EmulatedUsbHost.h"
#include "EmulatedXScaleBoard.h"
#include "HDataLink.h"
#include "HException.h"
#include "USBDeviceList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr uint32_t ram = 0x20000000;
constexpr uint32_t DHCSR = 0xE000EDF0, DEMCR = 0xE000EDFC;
constexpr uint32_t ITM_STIM0 = 0xE0000000, ITM_TER = 0xE0000E00, ITM_TCR = 0xE0000E80;

EmulatedBriselProbe::Settings firmware(uint16_t major, uint16_t minor)
{
    EmulatedBriselProbe::Settings settings;
    settings.firmwareMajor = major;
    settings.firmwareMinor = minor;
    return settings;
}

struct BriselBench {
    explicit BriselBench(const EmulatedBriselProbe::Settings &settings = {},
                         const EmulatedBoard::Wiring &wiring = EmulatedBoard::Wiring())
        : board(EmulatedCortexM::model("cortex-m3"), wiring), probe(board, settings)
    {
        usb.attach(probe);
        probe.setSwoSource([this] { return board.core().takeSwo(); });
        USBDeviceList found = USBDeviceList::enumerateDevices(USBDevice::Ordinary, settings.vendorId, settings.productId);
        EXPECT_EQ(found.size(), 1u);
        device = found.at(0);
        ARMD_initBriselMyrel(&record, device);
    }
    ~BriselBench() { record.ARMD_close(&record); }

    void open(bool swd)
    {
        ARMDConfig config;
        config.configFlags = swd ? uint32_t(ARMDConfigSWD) : 0u;
        char ident[64] = {};
        ASSERT_EQ(record.ARMD_open(&record, nullptr, &config, ident), 1);
        EXPECT_STREQ(ident, "Brisel emulated probe");
    }
    // Open, enter the port, read its identification and power the debug domain up.
    void connect(bool swd, uint32_t &dpidr)
    {
        open(swd);
        ASSERT_EQ(record.ARMD_switchJTAGSWD(&record, swd), 1);
        record.ARMD_resetDebugPort(&record);
        record.ARMD_selectAPAccess(&record, 0);
        ASSERT_EQ(record.ARMD_readDPAP(&record, 0, 1, &dpidr), 1);
        ASSERT_EQ(record.ARMD_writeDPAP(&record, 4, 0x50000000), 1);
        uint32_t ctrl = 0;
        ASSERT_EQ(record.ARMD_readDPAP(&record, 4, 1, &ctrl), 1);
        ASSERT_EQ(ctrl & 0xA0000000u, 0xA0000000u);
        ASSERT_EQ(record.ARMD_selectAP(&record, 0, 0), 1);
    }
    int writeWord(uint32_t address, uint32_t value) { return record.ARMD_apWriteWords(&record, address, 1, &value); }
    uint32_t coreWord(uint32_t address)
    {
        uint32_t value = 0;
        board.core().memory().readWord(address, value);
        return value;
    }

    EmulatedUsbHost usb;
    EmulatedBoard board;
    EmulatedBriselProbe probe;
    USBDevice device;
    ARMDRecord record{};
};

class ARMDBriselSession : public ::testing::TestWithParam<bool>
{
};

} // namespace

TEST_P(ARMDBriselSession, ConnectsMovesMemoryHaltsAndSteps)
{
    const bool swd = GetParam();
    BriselBench bench;
    uint32_t dpidr = 0;
    bench.connect(swd, dpidr);
    EXPECT_EQ(dpidr, bench.board.debugPort().identity().dpidr);

    // Memory in every element size, read back through the count-first replies; sixteen words
    // are a payload of one whole packet, and the probe gets the request's bytes and nothing more
    // before the status is read.
    std::vector<uint32_t> words(16);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = 0xA0000000u + uint32_t(i) * 0x01010101u;
    bench.probe.resetCounters();
    ASSERT_EQ(bench.record.ARMD_apWriteWords(&bench.record, ram, unsigned(words.size()), words.data()), 16);
    EXPECT_EQ(bench.probe.counters().bytesOut, 9u + 64u) << "the header and the payload, no closing byte";
    EXPECT_EQ(bench.coreWord(ram + 60), words[15]);
    std::vector<uint32_t> back(words.size());
    ASSERT_EQ(bench.record.ARMD_apReadWords(&bench.record, ram, unsigned(back.size()), back.data()), 16);
    EXPECT_EQ(back, words);
    EXPECT_EQ(bench.record.ARMD_apVerifyWords(&bench.record, ram, unsigned(words.size()), words.data()), 1);
    words[3] ^= 1;
    EXPECT_EQ(bench.record.ARMD_apVerifyWords(&bench.record, ram, unsigned(words.size()), words.data()), 0);
    const uint16_t halves[3] = {0x1111, 0x2222, 0x3333};
    ASSERT_EQ(bench.record.ARMD_apWriteHalfWords(&bench.record, ram + 2, 3, halves), 3);
    uint8_t bytes[8] = {};
    ASSERT_EQ(bench.record.ARMD_apReadBytes(&bench.record, ram, 8, bytes), 8);
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 0x1111);
    EXPECT_EQ(bytes[6] | bytes[7] << 8, 0x3333);

    // A loop of two Thumb NOPs and a branch back; halt, move the PC there and step once.
    const uint16_t loop[4] = {0xBF00, 0xBF00, 0xE7FC, 0xBF00};
    ASSERT_EQ(bench.record.ARMD_apWriteHalfWords(&bench.record, ram + 0x100, 4, loop), 4);
    ASSERT_EQ(bench.writeWord(DHCSR, 0xA05F0003), 1);
    ASSERT_TRUE(bench.board.core().halted());
    uint32_t regs[20] = {};
    ASSERT_EQ(bench.record.ARMD_cmReadRegisters(&bench.record, regs), 1);
    EXPECT_EQ(regs[13], bench.board.core().engine().registerFile.registerValue(13));
    ASSERT_EQ(bench.record.ARMD_cmWriteRegister(&bench.record, 15, ram + 0x100), 1);
    ASSERT_EQ(bench.record.ARMD_cmWriteRegister(&bench.record, 0, 0x12345678), 1);
    ASSERT_EQ(bench.record.ARMD_cmWriteRegister(&bench.record, 16, regs[16] | 0x01000000), 1);
    ASSERT_EQ(bench.writeWord(DHCSR, 0xA05F0005), 1);  // step with halting debug
    bench.board.core().advance(10);
    ASSERT_TRUE(bench.board.core().halted());
    uint32_t pc = 0, r0 = 0;
    ASSERT_EQ(bench.record.ARMD_cmReadRegister(&bench.record, 15, &pc), 1);
    ASSERT_EQ(bench.record.ARMD_cmReadRegister(&bench.record, 0, &r0), 1);
    EXPECT_EQ(pc, ram + 0x102);
    EXPECT_EQ(r0, 0x12345678u);
    EXPECT_EQ(bench.record.ARMD_poll(&bench.record), 0);
    EXPECT_EQ(bench.probe.unknownCommands(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ports, ARMDBriselSession, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "SWD" : "JTAG"; });

TEST(ARMDBriselScansOnTheChain, ReadTheIdcodeBetweenOtherDevices)
{
    EmulatedBoard::Wiring wiring;
    wiring.before = {{5, 0x06413041}};
    wiring.after = {{7, 0x0BA0A477}};
    BriselBench bench({}, wiring);
    ARMDConfig config;
    // The devices before ours in the scan order are nearer TDO: the one after the debug TAP.
    config.irPre = 7;
    config.drPre = 1;
    config.irPost = 5;
    config.drPost = 1;
    ASSERT_EQ(bench.record.ARMD_open(&bench.record, nullptr, &config, nullptr), 1);
    bench.record.ARMD_resetTAP(&bench.record);
    bench.record.ARMD_idleClock(&bench.record);
    bench.record.ARMD_setIR(&bench.record, 0xE);
    EXPECT_EQ(bench.record.ARMD_readDR32(&bench.record), wiring.jtagIdcode);

    // BYPASS, then IDCODE again through the generic scan (packed: the first bit shifted is the
    // most significant of byte 0); two DR scans in one command capture it twice.
    const uint8_t bypass = 0xF0, idcode = 0x70;
    bench.record.ARMD_shiftInOut(&bench.record, 4, 1, &bypass, nullptr, 1);
    uint8_t captured[4] = {};
    bench.record.ARMD_scanDR(&bench.record, 32, 1, nullptr, captured);
    EXPECT_EQ(ARMD_getBits(captured, 0, 0), 0u) << "BYPASS captures 0";
    bench.record.ARMD_shiftInOut2(&bench.record, 4, 1, &idcode, nullptr, 1);
    uint8_t twice[8] = {};
    bench.record.ARMD_shiftInOut(&bench.record, 32, 2, nullptr, twice, 0);
    EXPECT_EQ(ARMD_getBits(twice, 0, 31), wiring.jtagIdcode);
    EXPECT_EQ(ARMD_getBits(twice, 32, 63), wiring.jtagIdcode);
    EXPECT_EQ(bench.probe.unknownCommands(), 0u);
}

TEST(ARMDBriselSwo, CapturesTheITMStreamWholeAcrossReadsAndTheStop)
{
    BriselBench bench;
    uint32_t dpidr = 0;
    bench.connect(true, dpidr);
    unsigned baud = 2000000, prescaler = 35;
    ASSERT_EQ(bench.record.ARMD_swoConfigure(&bench.record, &baud, &prescaler), 1);
    EXPECT_EQ(baud, 2000000u);
    ASSERT_EQ(bench.record.ARMD_swoFlush(&bench.record), 1);
    ASSERT_EQ(bench.record.ARMD_swoStart(&bench.record), 1);
    ASSERT_EQ(bench.writeWord(DEMCR, 1u << 24), 1);
    ASSERT_EQ(bench.writeWord(ITM_TCR, 1), 1);
    ASSERT_EQ(bench.writeWord(ITM_TER, 1), 1);

    std::vector<uint8_t> captured, expected;
    auto take = [&] {
        unsigned size = 0;
        std::unique_ptr<uint8_t[]> bytes(bench.record.ARMD_swoRead(&bench.record, &size));
        captured.insert(captured.end(), bytes.get(), bytes.get() + size);
    };
    for (uint32_t i = 0; i < 40; ++i) {
        ASSERT_EQ(bench.writeWord(ITM_STIM0, 0x41424300 + i), 1);
        expected.push_back(0x03);  // port 0, four bytes
        for (int b = 0; b < 4; ++b)
            expected.push_back(uint8_t((0x41424300 + i) >> (8 * b)));
        if (i % 7 == 0)
            take();
    }
    EXPECT_GT(bench.record.ARMD_swoQuery(&bench.record, 0), 0u);
    take();
    ASSERT_EQ(bench.record.ARMD_swoStop(&bench.record), 1);
    take();
    EXPECT_EQ(captured, expected);
}

TEST(ARMDBriselOlderFirmware, FallsBackToTheHostDefaults)
{
    // 2.12: no capability command, no SWD, no AP-access or debug-port commands of its own.
    BriselBench bench(firmware(2, 12));
    EXPECT_EQ(bench.record.ARMD_getCapabilities(&bench.record), 0x0Fu);
    EXPECT_EQ(bench.record.ARMD_getTargetVoltage(&bench.record), -1);
    EXPECT_EQ(bench.record.ARMD_getClockFrequency(&bench.record, nullptr), 0u);
    EXPECT_EQ(bench.record.ARMD_swoStart(&bench.record), 0);
    unsigned size = 7;
    EXPECT_EQ(bench.record.ARMD_swoRead(&bench.record, &size), nullptr);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(bench.record.ARMD_readStatusByteA(&bench.record), -1);
    try {
        bench.record.ARMD_switchJTAGSWD(&bench.record, 1);
        ADD_FAILURE() << "entered SWD on 2.12";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "SWD not supported");
    }
    uint32_t dpidr = 0;
    bench.connect(false, dpidr);
    EXPECT_EQ(dpidr, bench.board.debugPort().identity().dpidr);
    const uint32_t words[2] = {0x600DF00D, 0xFEEDC0DE};
    ASSERT_EQ(bench.record.ARMD_apWriteWords(&bench.record, ram, 2, words), 2);
    EXPECT_EQ(bench.record.ARMD_apVerifyWords(&bench.record, ram, 2, words), 1) << "read back and compared";
    ASSERT_EQ(bench.writeWord(DHCSR, 0xA05F0003), 1);
    ASSERT_TRUE(bench.board.core().halted());
    uint32_t sp = 0;
    ASSERT_EQ(bench.record.ARMD_cmReadRegister(&bench.record, 13, &sp), 1) << "through DCRSR and DCRDR";
    EXPECT_EQ(sp, bench.board.core().engine().registerFile.registerValue(13));
    EXPECT_EQ(bench.record.ARMD_modifyCSW(&bench.record, 0, 0), 0) << "no fallback before 2.16";
    EXPECT_EQ(bench.probe.unknownCommands(), 0u);
}

namespace {

struct Model {
    const char *name;
    uint16_t productId;
    void (*prepare)(ARMDRecord *, const USBDevice &);
    uint8_t clockCommandOrConfigure;  // what 1 MHz sends on firmware 3.3
};

class ARMDBriselModel : public ::testing::TestWithParam<Model>
{
};

} // namespace

TEST_P(ARMDBriselModel, PreparesItsLinkOpensAndSetsTheClock)
{
    EmulatedBriselProbe::Settings settings;
    settings.productId = GetParam().productId;
    EmulatedUsbHost usb;
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring());
    EmulatedBriselProbe probe(board, settings);
    usb.attach(probe);
    USBDeviceList found = USBDeviceList::enumerateDevices(USBDevice::Ordinary, settings.vendorId, settings.productId);
    ASSERT_EQ(found.size(), 1u);
    ARMDRecord record{};
    GetParam().prepare(&record, found.at(0));
    ASSERT_NE(record.link, nullptr);
    EXPECT_EQ(record.link->primaryTimeout, 10000u);
    // Prepared again, the record lets its first link go and makes a new one.
    GetParam().prepare(&record, found.at(0));
    ARMDConfig config;
    config.configFlags = ARMDConfigSWD;
    ASSERT_EQ(record.ARMD_open(&record, nullptr, &config, nullptr), 1);
    EXPECT_TRUE(probe.opened());
    EXPECT_EQ(record.ARMD_getTargetVoltage(&record), 3300);

    int major = 0, minor = 0;
    record.ARMD_getFirmwareVersion(&record, &major, &minor);
    EXPECT_EQ(major * 100 + minor, 303);
    const uint64_t before = probe.commands();
    EXPECT_EQ(record.ARMD_setClockFrequency(&record, 1000000), 1);
    EXPECT_EQ(probe.commands(), before + 1);
    if (GetParam().clockCommandOrConfigure == 0x55) {
        EXPECT_EQ(probe.clockHz(), 1000000u);
    } else {
        EXPECT_EQ(probe.configuration().at(0), ARMDConfigSWD | 5u << 8) << "the Myrel's divider for 1 MHz";
    }
    EXPECT_EQ(record.ARMD_setClockFrequency(&record, 0), 1) << "the slowest clock, never a failure";
    EXPECT_EQ(probe.commands(), before + 2);
    EXPECT_EQ(record.ARMD_close(&record), 1);
    EXPECT_EQ(record.link, nullptr);
    EXPECT_EQ(probe.unknownCommands(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Models, ARMDBriselModel,
                         ::testing::Values(Model{"Myrel", 4, ARMD_initBriselMyrel, 0x84},
                                           Model{"Blorva", 6, ARMD_initBriselBlorva, 0x55},
                                           Model{"Tremmik", 16, ARMD_initBriselTremmik, 0x55}),
                         [](const ::testing::TestParamInfo<Model> &info) { return std::string(info.param.name); });

TEST(ARMDBriselModelLinks, AProbeThatIsNotThereLeavesNoLink)
{
    EmulatedUsbHost usb;
    USBDevice absent;
    absent.vendorId = 0x1209;
    absent.productId = 4;
    absent.serial = "BR999999";
    ARMDRecord record{};
    for (auto prepare : {ARMD_initBriselMyrel, ARMD_initBriselBlorva, ARMD_initBriselTremmik}) {
        try {
            prepare(&record, absent);
            ADD_FAILURE() << "prepared a link to no device";
        } catch (const HException &e) {
            EXPECT_EQ(e.message, "cannot find USB device");
        }
        EXPECT_EQ(record.link, nullptr);
    }
    record.ARMD_close(&record);
}

namespace {

// A probe without the core commands (the emulated probe's default capabilities lack 0x10 and
// 0x20) in front of another board, the protocol opened at the given chain position.
template <typename CoreModel>
struct CoreBench {
    CoreBench(const CoreModel &model, const EmulatedBoard::Wiring &wiring,
              const EmulatedBriselProbe::Settings &settings = {})
        : board(model, wiring), probe(board, settings)
    {
        usb.attach(probe);
        USBDeviceList found = USBDeviceList::enumerateDevices(USBDevice::Ordinary, 0x1209, 4);
        EXPECT_EQ(found.size(), 1u);
        ARMD_initBriselMyrel(&record, found.at(0));
    }
    ~CoreBench() { record.ARMD_close(&record); }

    EmulatedUsbHost usb;
    EmulatedBoard board;
    EmulatedBriselProbe probe;
    ARMDRecord record{};
};

} // namespace

namespace {

EmulatedBoard::Wiring arm11Chain()
{
    EmulatedBoard::Wiring wiring;
    wiring.after = {{4, 0x1BA00477}};
    return wiring;
}

// Halts the ARM11 behind another TAP with halting debug and ARM instruction execution, and
// leaves scan chain 5 (the DTR) selected.
void haltArm11(ARMDRecord &r, EmulatedBoard &board)
{
    ARMDConfig config;
    config.irPre = 4;  // the TAP between the core and TDO
    config.drPre = 1;
    ASSERT_EQ(r.ARMD_open(&r, nullptr, &config, nullptr), 1);
    auto ir = [&](unsigned instruction) {
        uint8_t buf[1] = {};
        ARMD_setBits(buf, instruction, 0, 4);
        r.ARMD_shiftInOut2(&r, 5, 1, buf, nullptr, 1);
    };
    auto scan = [&](uint32_t value, unsigned bits) {
        uint8_t buf[5] = {};
        ARMD_setBits(buf, value, 0, int(bits) - 1);
        r.ARMD_shiftInOut2(&r, bits, 1, buf, nullptr, 0);
    };
    r.ARMD_resetTAP(&r);
    r.ARMD_idleClock(&r);
    ir(0x08);  // HALT
    r.ARMD_idleClock(&r);
    ir(0x02);  // SCAN_N 1, EXTEST: the DSCR
    scan(1, 5);
    ir(0x00);
    scan(EmulatedArm11::HaltingDebug | EmulatedArm11::ExecuteARM, 32);
    ir(0x02);
    scan(5, 5);
    ASSERT_TRUE(board.coreArm11().halted());
}

// The operation's result, and that it cost the probe exactly one command.
template <typename Bench>
int oneCommand(Bench &bench, const std::function<int()> &operation)
{
    const uint64_t before = bench.probe.commands();
    const int result = operation();
    EXPECT_EQ(bench.probe.commands(), before + 1);
    return result;
}

} // namespace

TEST(ARMDBriselCoreFallbacks, AnARM11WithoutTheCoreCommandsIsDrivenThroughScans)
{
    CoreBench<EmulatedArm11::Model> bench(EmulatedArm11::model("arm1136"), arm11Chain());
    ARMDRecord &r = bench.record;
    haltArm11(r, bench.board);
    ASSERT_EQ(r.ARMD_arm11WriteCoreRegister(&r, 3, 0x0BADCAFE), 1);
    uint32_t value = 0;
    ASSERT_EQ(r.ARMD_arm11ReadCoreRegister(&r, 3, &value), 1);
    EXPECT_EQ(value, 0x0BADCAFEu);
    const uint32_t words[3] = {0x11, 0x22, 0x33};
    ASSERT_EQ(r.ARMD_arm11WriteWords(&r, 0x2000, 3, words), 3);
    EXPECT_EQ(bench.board.coreArm11().engine().readWord(0x2008), 0x33u);
    EXPECT_EQ(bench.probe.unknownCommands(), 0u);
}

TEST(ARMDBriselCoreCommands, AnARM11IsDrivenWithOneCommandAnOperation)
{
    EmulatedBriselProbe::Settings withCommands;
    withCommands.capabilities |= BriselCapARM11;
    CoreBench<EmulatedArm11::Model> bench(EmulatedArm11::model("arm1136"), arm11Chain(), withCommands);
    ARMDRecord &r = bench.record;
    haltArm11(r, bench.board);
    ASSERT_TRUE(r.ARMD_getCapabilities(&r) & BriselCapARM11);
    EXPECT_EQ(oneCommand(bench, [&] { return r.ARMD_arm11WriteCoreRegister(&r, 4, 0x0DDBA11); }), 1);
    uint32_t value = 0;
    EXPECT_EQ(oneCommand(bench, [&] { return r.ARMD_arm11ReadCoreRegister(&r, 4, &value); }), 1);
    EXPECT_EQ(value, 0x0DDBA11u);
    EXPECT_EQ(oneCommand(bench, [&] { return r.ARMD_arm11ExecuteInstruction(&r, 0xE1A00004); }), 1);  // mov r0, r4
    uint32_t values[18] = {};
    EXPECT_EQ(oneCommand(bench, [&] { return r.ARMD_arm11ReadCoreRegisters(&r, 0x11, values); }), 1);
    EXPECT_EQ(values[0], 0x0DDBA11u);
    EXPECT_EQ(values[4], 0x0DDBA11u);

    const uint32_t words[2] = {0xCAFE0001, 0xCAFE0002};
    EXPECT_EQ(oneCommand(bench, [&] { return r.ARMD_arm11WriteWords(&r, 0x3000, 2, words); }), 2);
    EXPECT_EQ(bench.board.coreArm11().engine().readWord(0x3004), 0xCAFE0002u);
    uint16_t half = 0;
    EXPECT_EQ(oneCommand(bench, [&] { return r.ARMD_arm11ReadHalfWords(&r, 0x3006, 1, &half); }), 1);
    EXPECT_EQ(half, 0xCAFE);
    const uint8_t byte = 0x77;
    EXPECT_EQ(oneCommand(bench, [&] { return r.ARMD_arm11WriteBytes(&r, 0x3001, 1, &byte); }), 1);
    EXPECT_EQ(bench.board.coreArm11().engine().readWord(0x3000), 0xCAFE7701u);
    uint32_t r0 = 0;
    ASSERT_EQ(r.ARMD_arm11ReadCoreRegister(&r, 0, &r0), 1);
    EXPECT_EQ(r0, 0x0DDBA11u) << "the memory commands leave r0 as it was";
    EXPECT_EQ(bench.probe.unknownCommands(), 0u);
}

namespace {

using CortexAR = EmulatedCortexAR;

// Over SWD: the core halted and the banked window of its debug unit selected.
void haltCortexA(ARMDRecord &r, EmulatedBoard &board)
{
    ASSERT_NO_FATAL_FAILURE(openOverSwd(r));
    ASSERT_NO_FATAL_FAILURE(powerUpDebugPort(r));
    haltCortexARThroughAP(r, board);
}

} // namespace

TEST(ARMDBriselCoreFallbacks, ACortexAWithoutTheCoreCommandsIsDrivenThroughTheDebugPort)
{
    CoreBench<CortexAR::Model> bench(CortexAR::model("cortex-a9"), EmulatedBoard::Wiring());
    ARMDRecord &r = bench.record;
    haltCortexA(r, bench.board);
    const uint64_t before = bench.probe.commands();
    ASSERT_EQ(r.ARMD_v7WriteCoreRegister(&r, 3, 0x600DCAFE), 1);
    EXPECT_GT(bench.probe.commands(), before + 1) << "the default's DP and AP transfers";
    EXPECT_EQ(bench.board.coreAR().engine().registerFile.registerValue(3), 0x600DCAFEu);
    uint32_t value = 0;
    ASSERT_EQ(r.ARMD_v7ReadCoreRegister(&r, 3, &value), 1);
    EXPECT_EQ(value, 0x600DCAFEu);
    EXPECT_EQ(bench.probe.unknownCommands(), 0u);
}

TEST(ARMDBriselCoreCommands, ACortexAIsDrivenWithOneCommandAnOperation)
{
    EmulatedBriselProbe::Settings withCommands;
    withCommands.capabilities |= BriselCapCortexAR;
    CoreBench<CortexAR::Model> bench(CortexAR::model("cortex-a9"), EmulatedBoard::Wiring(), withCommands);
    ARMDRecord &r = bench.record;
    haltCortexA(r, bench.board);
    ASSERT_TRUE(r.ARMD_getCapabilities(&r) & BriselCapCortexAR);
    auto one = [&](const std::function<int()> &operation) { return oneCommand(bench, operation); };
    EXPECT_EQ(one([&] { return r.ARMD_v7WriteCoreRegister(&r, 5, 0x5EED1234); }), 1);
    EXPECT_EQ(bench.board.coreAR().engine().registerFile.registerValue(5), 0x5EED1234u);
    uint32_t value = 0;
    EXPECT_EQ(one([&] { return r.ARMD_v7ReadCoreRegister(&r, 5, &value); }), 1);
    EXPECT_EQ(value, 0x5EED1234u);
    uint32_t values[18] = {};
    EXPECT_EQ(one([&] { return r.ARMD_v7ReadCoreRegisters(&r, 0x28, values); }), 1);
    EXPECT_EQ(values[5], 0x5EED1234u);
    EXPECT_EQ(values[3], bench.board.coreAR().engine().registerFile.registerValue(3));

    const uint32_t words[3] = {0xA1A2A3A4, 0xB1B2B3B4, 0xC1C2C3C4};
    EXPECT_EQ(one([&] { return r.ARMD_v7WriteWords(&r, 0x4000, 3, words); }), 3);
    uint32_t back[3] = {};
    EXPECT_EQ(one([&] { return r.ARMD_v7ReadWords(&r, 0x4000, 3, back); }), 3);
    EXPECT_EQ(back[2], words[2]);
    uint16_t half = 0;
    EXPECT_EQ(one([&] { return r.ARMD_v7ReadHalfWords(&r, 0x4002, 1, &half); }), 1);
    EXPECT_EQ(half, 0xA1A2);
    const uint8_t byte = 0x5A;
    EXPECT_EQ(one([&] { return r.ARMD_v7WriteBytes(&r, 0x4004, 1, &byte); }), 1);
    uint8_t read = 0;
    EXPECT_EQ(one([&] { return r.ARMD_v7ReadBytes(&r, 0x4004, 1, &read); }), 1);
    EXPECT_EQ(read, 0x5A);
    EXPECT_EQ(bench.probe.unknownCommands(), 0u);
}

TEST(ARMDBriselModelLinks, TheQuazzoTalksAndSetsItsClockThroughItsFtdiBridge)
{
    // From 2.6 the clock command; before, the divider in the configuration (4 for 1 MHz).
    const struct {
        uint16_t major, minor;
        uint32_t clockHz, divider;
    } firmwares[] = {{2, 6, 1000000, 1}, {3, 3, 0, 4}};
    for (const auto &firmware : firmwares) {
        SCOPED_TRACE(testing::Message() << firmware.major << "." << firmware.minor);
        EmulatedUsbHost usb;
        EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring());
        EmulatedBriselProbe::Settings settings = ::firmware(firmware.major, firmware.minor);
        settings.productId = 3;
        EmulatedBriselProbe quazzo(board, settings);
        usb.attach(quazzo);
        USBDeviceList found = USBDeviceList::enumerateDevices(USBDevice::Ordinary, settings.vendorId, 3);
        ASSERT_EQ(found.size(), 1u);
        ARMDRecord record{};
        ARMD_initBriselQuazzo(&record, found.at(0));
        ASSERT_NE(record.link, nullptr);
        EXPECT_EQ(record.link->primaryTimeout, 10000u);
        EXPECT_EQ(record.link->secondaryTimeout, 10000u);
        EXPECT_EQ(record.ARMD_setClockFrequency, &ARMDBriselModels::quazzoSetClockFrequency);
        EXPECT_NE(record.ARMD_open, &ARMDBriselModels::tremmikOpen) << "only the Tremmik opens with its wake-up";

        ARMDConfig config;
        config.configFlags = 1 << 8;
        char ident[64] = {};
        ASSERT_EQ(record.ARMD_open(&record, nullptr, &config, ident), 1);
        EXPECT_STREQ(ident, "Brisel emulated probe") << "the reply read past the bridge's status bytes";
        ASSERT_EQ(record.ARMD_setClockFrequency(&record, 1000000), 1);
        EXPECT_EQ(quazzo.clockHz(), firmware.clockHz);
        EXPECT_EQ(quazzo.configuration().at(0) >> 8 & 0xFF, firmware.divider);
        uint32_t dpidr = 0;
        record.ARMD_resetDebugPort(&record);
        record.ARMD_selectAPAccess(&record, 0);
        ASSERT_EQ(record.ARMD_readDPAP(&record, 0, 1, &dpidr), 1);
        EXPECT_EQ(dpidr, board.debugPort().identity().dpidr);
        EXPECT_EQ(quazzo.unknownCommands(), 0u) << "the channel reset's zeros are no commands";
        EXPECT_EQ(record.ARMD_close(&record), 1);
    }
}

namespace {

// A probe in front of a JTAG board, opened at the core's place on the chain.
template <typename Board>
struct JtagBench {
    template <typename... BoardArguments>
    JtagBench(const ARMDConfig &position, BoardArguments &&...arguments)
        : board(std::forward<BoardArguments>(arguments)...), probe(board)
    {
        usb.attach(probe);
        USBDeviceList found = USBDeviceList::enumerateDevices(USBDevice::Ordinary, 0x1209, 4);
        EXPECT_EQ(found.size(), 1u);
        ARMD_initBriselMyrel(&record, found.at(0));
        ARMDConfig config = position;
        EXPECT_EQ(record.ARMD_open(&record, nullptr, &config, nullptr), 1);
        record.ARMD_resetTAP(&record);
    }
    ~JtagBench() { record.ARMD_close(&record); }

    EmulatedUsbHost usb;
    Board board;
    EmulatedBriselProbe probe;
    ARMDRecord record{};
};

ARMDConfig chainPosition(unsigned irPre, unsigned drPre, unsigned irPost, unsigned drPost)
{
    ARMDConfig config;
    config.irPre = irPre;
    config.drPre = drPre;
    config.irPost = irPost;
    config.drPost = drPost;
    return config;
}

// The cores with EmbeddedICE, and the configuration flags that tell the probe which it is.
struct Arm7TDMI {
    static std::unique_ptr<EmulatedArm7> make() { return std::make_unique<EmulatedArm7>(); }
    static constexpr uint32_t flags = 0;
};
struct Arm920T {
    static std::unique_ptr<EmulatedArm9> make() { return std::make_unique<EmulatedArm9>(EmulatedArm9::ARM920T); }
    static constexpr uint32_t flags = ARMDConfigARM9;
};
// Restarted with the three extra NOPs some ARM9 parts need.
struct Arm920TRestartNops : Arm920T {
    static constexpr uint32_t flags = ARMDConfigARM9 | ARMDConfigARM9RestartNops;
};

ARMDConfig classicPosition(uint32_t flags)
{
    ARMDConfig config = chainPosition(4, 1, 0, 0);
    config.configFlags = flags;
    return config;
}

// An ARM7TDMI or ARM920T with another TAP between it and TDO.
template <typename Core>
struct Arm7Bench : JtagBench<EmulatedBoard> {
    Arm7Bench() : JtagBench(classicPosition(Core::flags), arm11Chain(), Core::make()) {}
    // DBGRQ through the debug control register, then scan chain 1 with INTEST.
    void halt()
    {
        record.ARMD_writeICERegister(&record, EmulatedArm7::DebugControl, 2);
        EXPECT_TRUE(board.coreArm7().halted());
        record.ARMD_writeICERegister(&record, EmulatedArm7::DebugControl, 0);
        record.ARMD_selectScanChain(&record, 1);
        record.ARMD_setIR(&record, 12);
    }
    EmulatedCortexAREngine &engine() { return board.coreArm7().engine(); }
};

} // namespace

template <typename Core>
class ARMDBriselClassicCore : public ::testing::Test
{
};
using ClassicCores = ::testing::Types<Arm7TDMI, Arm920T, Arm920TRestartNops>;
TYPED_TEST_SUITE(ARMDBriselClassicCore, ClassicCores);

TYPED_TEST(ARMDBriselClassicCore, IsDrivenWithOneCommandAnOperation)
{
    Arm7Bench<TypeParam> bench;
    ARMDRecord &r = bench.record;
    auto one = [&](const std::function<int()> &operation) { return oneCommand(bench, operation); };
    // DBGRQ through the debug control register halts the core; the status shows DBGACK.
    one([&] { r.ARMD_writeICERegister(&r, EmulatedArm7::DebugControl, 2); return 1; });
    EXPECT_TRUE(bench.board.coreArm7().halted());
    EXPECT_EQ(one([&] { return int(r.ARMD_readICERegister(&r, EmulatedArm7::DebugStatus) & 9); }), 9);
    bench.halt();

    EXPECT_EQ(one([&] { r.ARMD_writeCoreRegister(&r, 3, 0x600DCAFE); return 1; }), 1);
    EXPECT_EQ(bench.engine().registerFile.registerValue(3), 0x600DCAFEu);
    EXPECT_EQ(one([&] { return int(r.ARMD_readCoreRegister(&r, 3) == 0x600DCAFEu); }), 1);
    const uint32_t loaded[2] = {0x11112222, 0x33334444};
    one([&] { r.ARMD_writeCoreRegisters(&r, 0, 0x30, 2, loaded); return 1; });  // r4 and r5
    EXPECT_EQ(bench.engine().registerFile.registerValue(5), 0x33334444u);
    uint32_t stored[3] = {};
    one([&] { r.ARMD_readCoreRegisters(&r, 0, 0x38, 3, stored); return 1; });
    EXPECT_EQ(std::vector<uint32_t>(stored, stored + 3), (std::vector<uint32_t>{0x600DCAFE, 0x11112222, 0x33334444}));

    // Memory through r0 and r1 at system speed, each access waiting for the core's DBGACK.
    const uint32_t words[3] = {0xA1A2A3A4, 0xB1B2B3B4, 0xC1C2C3C4};
    one([&] { r.ARMD_writeWords(&r, 0x4000, 3, words); return 1; });
    EXPECT_EQ(bench.engine().readWord(0x4008), 0xC1C2C3C4u);
    uint32_t back[3] = {};
    r.ARMD_readWords(&r, 0x4000, 3, back);  // the firmware gate asks the probe's version first
    EXPECT_EQ(std::vector<uint32_t>(back, back + 3), std::vector<uint32_t>(words, words + 3));
    const uint8_t byte = 0x77;
    one([&] { r.ARMD_writeBytes(&r, 0x4001, 1, &byte); return 1; });
    uint16_t half = 0;
    one([&] { r.ARMD_readHalfWords(&r, 0x4000, 1, &half); return 1; });
    EXPECT_EQ(half, 0x77A4u);

    // Blocks go fourteen registers at a time; a big-endian block is the host's to turn.
    std::vector<uint8_t> block(4 * 20);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uint8_t(i * 3 + 1);
    one([&] { r.ARMD_writeBlock(&r, 0x5000, unsigned(block.size()), block.data(), 0); return 1; });
    EXPECT_EQ(bench.engine().readWord(0x5000 + 4 * 19), 0xEEEBE8E5u);
    std::vector<uint8_t> blockBack(block.size());
    one([&] { r.ARMD_readBlock(&r, 0x5000, unsigned(block.size()), blockBack.data(), 1); return 1; });
    EXPECT_EQ(blockBack[0], block[3]);
    EXPECT_EQ(one([&] { return r.ARMD_verifyBlock(&r, 0x5000, unsigned(block.size()), block.data(), 0); }), 1);
    block[77] ^= 1;
    EXPECT_EQ(one([&] { return r.ARMD_verifyBlock(&r, 0x5000, unsigned(block.size()), block.data(), 0); }), 0);

    // The debug comms channel: a word the target has not taken holds the next one back, and
    // only a word the target wrote is read.
    const uint32_t toTarget[2] = {0xD0D0D0D0, 0xE0E0E0E0};
    EXPECT_EQ(one([&] { return int(r.ARMD_writeDCC(&r, 2, toTarget)); }), 1);
    EXPECT_EQ(bench.engine().hostToTargetWord, 0xD0D0D0D0u);
    uint32_t fromTarget[2] = {};
    EXPECT_EQ(one([&] { return int(r.ARMD_readDCC(&r, 2, fromTarget)); }), 0);
    EXPECT_EQ(r.ARMD_getDCCStatus(&r), 0u);
    bench.engine().targetToHostWord = 0x0BADF00D;
    bench.engine().targetToHostFull = true;
    EXPECT_EQ(r.ARMD_getDCCStatus(&r), 2u);
    EXPECT_EQ(one([&] { return int(r.ARMD_readDCC(&r, 2, fromTarget)); }), 1);
    EXPECT_EQ(fromTarget[0], 0x0BADF00Du);
    EXPECT_EQ(bench.probe.unknownCommands(), 0u);
}

TYPED_TEST(ARMDBriselClassicCore, ContextComesBackAsItWasRestored)
{
    Arm7Bench<TypeParam> bench;
    ARMDRecord &r = bench.record;
    bench.halt();
    ARMRegisters &core = bench.engine().registerFile;
    const uint32_t r4 = core.registerValue(4), cpsr = core.registerValue(16), pc = bench.board.coreArm7().stoppedAt();
    ARMDCoreContext saved;
    EXPECT_EQ(oneCommand(bench, [&] { return r.ARMD_saveContext(&r, &saved, 0); }), 1);
    EXPECT_EQ(saved.words[4], r4);
    // Stopped on request, the core names the instruction before the next one: the debug layer adds it.
    EXPECT_EQ(saved.words[ARMDCoreContext::PC] + 4, pc);
    EXPECT_EQ(saved.words[ARMDCoreContext::CPSR], cpsr);
    EXPECT_EQ(core.registerValue(16), cpsr) << "back in the stopped mode";
    ASSERT_EQ(cpsr & 0x1F, 0x13u);  // SVC after reset: its r13 is the current one
    EXPECT_EQ(saved.words[ARMDCoreContext::SVC_R13], core.readRegister(13));

    // Changed in the current mode, the shared registers and two banks, restored, and the core
    // left Debug state; halted again, it gives the same context back but for the PC.
    ARMDCoreContext changed = saved;
    changed.words[3] = 0xC0FFEE03;
    changed.words[9] = 0x99990009;
    changed.words[ARMDCoreContext::SVC_R13] = 0x5C5C0000;
    changed.words[ARMDCoreContext::FIQ_R8] = 0xF1F10008;
    changed.words[ARMDCoreContext::SPSR_IRQ] = 0x600000D2;
    EXPECT_EQ(oneCommand(bench, [&] { return r.ARMD_restoreContext(&r, &changed, 0); }), 1);
    EXPECT_FALSE(bench.board.coreArm7().halted());
    EXPECT_EQ(core.readRegister(13), 0x5C5C0000u);
    bench.halt();
    ARMDCoreContext again;
    ASSERT_EQ(r.ARMD_saveContext(&r, &again, 0), 1);
    again.words[ARMDCoreContext::PC] = changed.words[ARMDCoreContext::PC];
    EXPECT_EQ(std::vector<uint32_t>(again.words, again.words + ARMDCoreContext::Count),
              std::vector<uint32_t>(changed.words, changed.words + ARMDCoreContext::Count));
    EXPECT_EQ(bench.probe.unknownCommands(), 0u);
}

// A program loaded and started through the probe talks to the host over the debug comms
// channel while it runs: its first word, then the host's word back plus one.
TYPED_TEST(ARMDBriselClassicCore, ARunningProgramsChannelWordsReachTheHostAndBack)
{
    Arm7Bench<TypeParam> bench;
    ARMDRecord &r = bench.record;
    bench.halt();
    std::vector<uint8_t> code = SimulatorTestBench::assemble(ARTestProgram::channelEcho(), "armv4t", false);
    code.resize((code.size() + 3) & ~size_t(3), 0);
    r.ARMD_writeBlock(&r, 0x3000, unsigned(code.size()), code.data(), 0);
    // A restart that lands before the PC never gets there.
    const std::vector<uint8_t> before = SimulatorTestBench::assemble("b .\n b .\n b .\n", "armv4t", false);
    r.ARMD_writeBlock(&r, 0x3000 - unsigned(before.size()), unsigned(before.size()), before.data(), 0);
    ARMDCoreContext context;
    ASSERT_EQ(r.ARMD_saveContext(&r, &context, 0), 1);
    context.words[ARMDCoreContext::PC] = 0x3000;
    ASSERT_EQ(r.ARMD_restoreContext(&r, &context, 0), 1);
    ASSERT_FALSE(bench.board.coreArm7().halted());

    uint32_t word = 0;
    EXPECT_EQ(oneCommand(bench, [&] { return int(r.ARMD_readDCC(&r, 1, &word)); }), 1);
    EXPECT_EQ(word, 0x5EEDu);
    const uint32_t answer = 41;
    EXPECT_EQ(oneCommand(bench, [&] { return int(r.ARMD_writeDCC(&r, 1, &answer)); }), 1);
    EXPECT_EQ(oneCommand(bench, [&] { return int(r.ARMD_readDCC(&r, 1, &word)); }), 1);
    EXPECT_EQ(word, 42u);
    EXPECT_FALSE(bench.board.coreArm7().halted());
}

TEST(ARMDBriselCoreCommands, AnXScalesDebugRegistersCacheAndChannelTakeOneCommandEach)
{
    // The core's TAP last before TDO, another device between it and TDI.
    JtagBench<EmulatedXScaleBoard> bench(chainPosition(0, 0, 4, 1), false,
                                         std::vector<EmulatedXScaleBoard::Tap>{{4, 0x1BA00477}});
    EmulatedXScaleBoard &board = bench.board;
    ARMDRecord &r = bench.record;
    auto one = [&](const std::function<int()> &operation) { return oneCommand(bench, operation); };

    // Hold reset and the external break with the halt mode bit: the core enters Debug mode
    // once reset is let go.
    constexpr uint32_t haltMode = 1u << 30, globalEnable = 1u << 31;
    one([&] { r.ARMD_xscaleWriteDCSR(&r, 1, 1, haltMode | globalEnable); return 1; });
    EXPECT_EQ(board.core().dcsr() & haltMode, haltMode);

    // Three cache lines loaded at the reset vector (a payload that is no multiple of 64 bytes,
    // which would wait for the link's closing packet), the second invalidated again.
    uint32_t lines[24];
    for (uint32_t i = 0; i < 24; ++i)
        lines[i] = 0xE1A00000 | i;
    one([&] { r.ARMD_xscaleLoadICache(&r, 0, lines, 3); return 1; });
    uint32_t cached = 0;
    ASSERT_TRUE(board.core().cachedInstruction(0x5C, cached));
    EXPECT_EQ(cached, lines[23]);
    one([&] { r.ARMD_xscaleInvalidateICacheLines(&r, 0x20, 1); return 1; });
    EXPECT_FALSE(board.core().cachedInstruction(0x3C, cached));
    EXPECT_TRUE(board.core().cachedInstruction(0x1C, cached));

    // RX takes one word until the handler reads it; a stream writes on regardless; TX is empty.
    const uint32_t words[2] = {0x12345678, 0x9ABCDEF0};
    EXPECT_EQ(one([&] { return int(r.ARMD_xscaleWriteRX(&r, 2, words)); }), 1);
    EXPECT_TRUE(board.core().rxFull());
    one([&] { r.ARMD_xscaleWriteRXStream(&r, 1, words + 1); return 1; });
    EXPECT_EQ(board.core().rxOverruns, 1u);
    uint32_t tx[2] = {};
    EXPECT_EQ(one([&] { return int(r.ARMD_xscaleReadTX(&r, 2, tx)); }), 0);
    EXPECT_EQ(bench.probe.unknownCommands(), 0u);
}
