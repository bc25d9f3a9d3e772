// The ADIv5 debug port of an emulated board over both wires: power-up, SELECT, RDBUFF, the
// MEM-AP's sizes, lanes, auto-increment and banked registers, the ROM table, sticky errors, the
// injected faults as a host meets them, and a DPv3's access-port space.
#include "EmulatedBoard.h"
#include "SwdMultiDropLine.h"
#include "TestDapHost.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

constexpr uint32_t ram = 0x20000000;

class DebugPortTest : public ::testing::TestWithParam<bool>
{
protected:
    bool swd() const { return GetParam(); }
    // An access that leaves a sticky bit: SWD answers FAULT to what follows it in the same sequence.
    template <typename F>
    void failing(F f, const TestDapHost *on = nullptr)
    {
        try {
            f();
        } catch (const std::runtime_error &) {
            EXPECT_TRUE(swd());
            EXPECT_EQ((on ? on : &host)->lastAck, SwdWireHost::Fault);
        }
    }
    void connect()
    {
        EXPECT_EQ(host.connect(), 0x2BA01477u);
        host.powerUp();
    }

    EmulatedBoard board{EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring()};
    TestDapHost host{board, GetParam()};
};

} // namespace

TEST_P(DebugPortTest, PowerUpIsAcknowledgedAndAccessPortsAnswerOnlyAfterIt)
{
    EXPECT_EQ(host.connect(), 0x2BA01477u);
    // Before the handshake an access port access fails and leaves STICKYERR.
    failing([&] { host.readAP(0xFC); });
    EXPECT_TRUE(board.debugPort().controlStatus() & EmulatedDebugPort::STICKYERR);
    host.abort(0x1E);
    if (!swd())
        host.writeDP(4, EmulatedDebugPort::STICKYERR);
    EXPECT_FALSE(board.debugPort().sticky());
    host.powerUp();
    EXPECT_EQ(host.readAP(0xFC), 0x24770011u);
    EXPECT_EQ(host.readAP(0xF8), 0xE00FF003u);
    // An access port that is not there reads as zero: where a scan of them ends.
    EXPECT_EQ(host.readAP(0xFC, 1), 0u);
    EXPECT_GT(board.counters().dapAccesses, 0u);
    EXPECT_EQ(swd() ? board.counters().tckCycles : board.counters().swclkCycles, 0u);
}

TEST_P(DebugPortTest, MemoryAccessPortSizesLanesIncrementAndBankedRegisters)
{
    connect();
    // Words with single increment: TAR steps by four, and wraps inside its block: 4 KiB on the
    // Cortex-M3's AHB-AP, which hosts know by its IDR, 1 KiB where the wiring asks for the least.
    EmulatedBoard::Wiring least;
    least.apIncrementBlock = 0x400;
    EmulatedBoard strict{EmulatedCortexM::model("cortex-m3"), least};
    TestDapHost strictHost{strict, GetParam()};
    EXPECT_EQ(strictHost.connect(), 0x2BA01477u);
    strictHost.powerUp();
    for (auto [on, at, block] : {std::tuple{&host, &board, 0x1000u}, std::tuple{&strictHost, &strict, 0x400u}}) {
        on->writeAP(0x00, 0x23000012);
        on->writeAP(0x04, ram + block - 8);
        for (uint32_t v : {0x11111111u, 0x22222222u, 0x33333333u})
            on->writeAP(0x0C, v);
        EXPECT_EQ(on->readAP(0x04), ram + 4) << block;
        EXPECT_EQ(on->readWord(ram + block - 4), 0x22222222u) << block;
        EXPECT_EQ(on->readWord(ram), 0x33333333u) << block;
        EXPECT_EQ(at->core().engine().readWord(ram + block - 8), 0x11111111u) << block;
    }

    // Bytes and halfwords travel in the lanes of their address.
    host.writeAP(0x00, 0x23000010);
    host.writeAP(0x04, ram + 0x41);
    host.writeAP(0x0C, 0x0000AB00);
    host.writeAP(0x00, 0x23000011);
    host.writeAP(0x04, ram + 0x42);
    host.writeAP(0x0C, 0xBEEF0000);
    EXPECT_EQ(board.core().engine().readWord(ram + 0x40) & 0xFFFFFF00u, 0xBEEFAB00u);
    host.writeAP(0x00, 0x23000010);
    host.writeAP(0x04, ram + 0x43);
    EXPECT_EQ(host.readAP(0x0C), 0xBE000000u);

    // BD0-BD3 reach the four words of TAR's 16-byte block without moving TAR.
    host.writeWord(ram + 0x104, 0x01020304);
    host.writeAP(0x04, ram + 0x100);
    EXPECT_EQ(host.readAP(0x14), 0x01020304u);
    host.writeAP(0x18, 0x55AA55AA);
    EXPECT_EQ(host.readAP(0x04), ram + 0x100);
    EXPECT_EQ(board.core().engine().readWord(ram + 0x108), 0x55AA55AAu);
    EXPECT_GE(board.counters().bytesMoved, 4u * 3 + 2 + 1);
}

TEST_P(DebugPortTest, RomTableListsTheDebugComponentsWithTheirIdentification)
{
    connect();
    const uint32_t base = host.readAP(0xF8) & ~0xFFFu;
    EXPECT_EQ(host.readWord(base + 0xFF4) & 0xF0, 0x10u);  // class 1: a ROM table
    std::vector<uint32_t> components;
    for (uint32_t entry, i = 0; (entry = host.readWord(base + 4 * i)) != 0; ++i)
        components.push_back(base + (entry & 0xFFFFF000u));
    const std::vector<uint32_t> expected{0xE000E000, 0xE0000000, 0xE0001000, 0xE0002000, 0xE0040000, 0xE0041000};
    EXPECT_EQ(components, expected);
    for (uint32_t component : components) {
        uint32_t cid = 0, pid = 0;
        for (int i = 0; i < 4; ++i) {
            cid |= (host.readWord(component + 0xFF0 + 4 * i) & 0xFF) << (8 * i);
            pid |= (host.readWord(component + 0xFE0 + 4 * i) & 0xFF) << (8 * i);
        }
        EXPECT_EQ(cid & 0xFFFF0FFFu, 0xB105000Du) << std::hex << component;
        EXPECT_EQ((pid >> 12) & 0x7F, 0x3Bu);  // designed by Arm
    }
    EXPECT_EQ(host.readWord(0xE0040000 + 0xFE0) & 0xFF, 0x23u);  // the TPIU's part number
}

TEST_P(DebugPortTest, BusErrorsAreStickyUntilClearedAndSwdAnswersFaultMeanwhile)
{
    connect();
    failing([&] { host.readWord(0x90000000); });
    EXPECT_TRUE(board.debugPort().controlStatus() & EmulatedDebugPort::STICKYERR);
    if (swd()) {
        EXPECT_THROW(host.readWord(ram), std::runtime_error);
        EXPECT_TRUE(host.readDP(4) & EmulatedDebugPort::STICKYERR);  // CTRL/STAT still reads
        host.abort(0x04);
    } else {
        // JTAG-DP ignores access-port accesses while the bit is set and clears it by a write of one.
        host.writeWord(ram, 0x12345678);
        EXPECT_NE(board.core().engine().readWord(ram), 0x12345678u);
        host.writeDP(4, 0x50000000 | EmulatedDebugPort::STICKYERR);
    }
    EXPECT_FALSE(board.debugPort().sticky());
    host.writeWord(ram, 0x12345678);
    EXPECT_EQ(host.readWord(ram), 0x12345678u);
}

TEST_P(DebugPortTest, InjectedFaultsSurfaceAsTheHostSeesThem)
{
    connect();
    board.faults.waitTransactions = 3;
    host.writeWord(ram, 0xA5A5A5A5);
    EXPECT_EQ(board.faults.waitTransactions, 0u);
    EXPECT_EQ(board.core().engine().readWord(ram), 0xA5A5A5A5u);

    board.faults.faultTransactions = 1;
    failing([&] { host.writeWord(ram, 1); });
    EXPECT_TRUE(board.debugPort().sticky());
    host.abort(0x1E);
    if (!swd())
        host.writeDP(4, 0x50000000 | EmulatedDebugPort::STICKYERR);

    board.faults.noPowerUp = true;
    EXPECT_THROW(host.powerUp(), std::runtime_error);
    board.faults.noPowerUp = false;
    host.powerUp();

    if (!swd()) {
        board.faults.stuckLine = EmulatedFaults::TdoLow;
        EXPECT_EQ(host.readDP(0), 0u);
        board.faults.stuckLine = EmulatedFaults::NoStuckLine;
    }

    board.faults.disconnected = true;
    EXPECT_EQ(board.targetVoltage(), 0.0);
    if (swd()) {
        EXPECT_THROW(host.readDP(0), std::runtime_error);
        EXPECT_EQ(host.lastAck, SwdWireHost::NoResponse);
    } else {
        EXPECT_EQ(host.readDP(0), 0xFFFFFFFFu);
    }
}

TEST_P(DebugPortTest, ADIv6PortsAndTablesLieAtTheirAddressesAndAHoleIsABusError)
{
    EmulatedBoard::Wiring wiring;
    wiring.adiv6 = true;
    EmulatedBoard v6(EmulatedCortexAR::model("cortex-a9"), wiring);
    TestDapHost dap(v6, swd());
    EXPECT_EQ(dap.connect(), 0x2BA03477u);  // DPv3
    dap.powerUp();
    dap.writeDP(8, 1);
    EXPECT_EQ(dap.readDP(0), 0x20u);  // DPIDR1: 32-bit addresses
    dap.writeDP(8, 2);
    const uint32_t root = EmulatedBoard::adiv6RootTable;
    EXPECT_EQ(dap.readDP(0), root | 1);  // BASEPTR0, valid
    EXPECT_EQ(dap.readAt(root + 0xFBC), ADIv6AccessPortSpace::RomTableArchitecture);
    EXPECT_EQ(dap.readAt(root + 0xFF4) & 0xF0, 0x90u);  // class 0x9
    // The root lists the nested table below it, then AP1; the nested table lists AP0.
    const uint32_t nested = root + (dap.readAt(root) & 0xFFFFF000u);
    EXPECT_EQ(nested, EmulatedBoard::adiv6NestedTable);
    EXPECT_EQ(nested + (dap.readAt(nested) & 0xFFFFF000u), root + 0x1000);
    EXPECT_EQ(dap.readAt(nested + 4), 0u);
    EXPECT_EQ(root + (dap.readAt(root + 4) & 0xFFFFF000u), root + 0x2000);
    EXPECT_EQ(dap.readAt(root + 8), 0u);
    const uint32_t ap0 = root + 0x1000, ap1 = root + 0x2000;
    EXPECT_EQ(dap.readAt(ap0 + 0xFBC), ADIv6AccessPortSpace::AccessPortArchitecture);
    EXPECT_EQ(dap.readAt(ap0 + 0xDFC), 0x24770011u);
    EXPECT_EQ(dap.readAt(ap1 + 0xDFC), 0x44770002u);
    EXPECT_EQ(dap.readAt(ap1 + 0xDF8), EmulatedCortexAR::romTableBase | 3);

    // Memory through AP0's CSW, TAR and DRW at 0xD00 of its 4 KiB.
    dap.writeAt(ap0 + 0xD00, 0x23000012);
    dap.writeAt(ap0 + 0xD04, 0x2000);
    dap.writeAt(ap0 + 0xD0C, 0xFEEDF00D);
    uint32_t word = 0;
    ASSERT_TRUE(v6.coreAR().systemBus().busRead(0x2000, 4, word));
    EXPECT_EQ(word, 0xFEEDF00Du);
    EXPECT_EQ(dap.readAt(ap0 + 0xD04), 0x2004u);
    EXPECT_EQ(v6.counters().bytesMoved, 4u);

    // No component there: STICKYERR, as for a bus error behind a MEM-AP.
    failing([&] { dap.readAt(root + 0x10000); }, &dap);
    EXPECT_TRUE(v6.debugPort().controlStatus() & EmulatedDebugPort::STICKYERR);
}

INSTANTIATE_TEST_SUITE_P(Wires, DebugPortTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Swd" : "Jtag"; });

TEST(SerialWire, ParityLineResetProtocolErrorsAndStuckLines)
{
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring());
    TestDapHost host(board, true);
    host.connect();
    host.powerUp();
    board.faults.parityErrors = 1;
    host.readDP(4);
    EXPECT_TRUE(host.parityError);
    host.readDP(4);
    EXPECT_FALSE(host.parityError);

    // A data phase read in one go with its parity bit, here a wrong one: the value is the first 32
    // bits only.
    SwdWireHost &wire = host.swd;
    const uint32_t controlStatus = board.debugPort().controlStatus();
    ASSERT_FALSE(SwdWireHost::parity(controlStatus) || (controlStatus & 1));
    board.faults.parityErrors = 1;
    wire.send(SwdWireHost::request(false, true, 4), 8);
    wire.turnaround();
    EXPECT_EQ(wire.receive(3), uint32_t(SwdWireHost::Ok));
    EXPECT_EQ(wire.receive(33), controlStatus);
    wire.turnaround();
    wire.idle(2);

    // A write whose data parity is wrong is dropped and leaves WDATAERR.
    wire.send(SwdWireHost::request(false, false, 8), 8);
    wire.turnaround();
    EXPECT_EQ(wire.receive(3), uint32_t(SwdWireHost::Ok));
    wire.turnaround();
    wire.send(0x12000000, 32);
    wire.send(1, 1);
    wire.idle(2);
    EXPECT_EQ(board.debugPort().select(), 0u);
    EXPECT_TRUE(board.debugPort().controlStatus() & EmulatedDebugPort::WDATAERR);
    host.abort(0x08);

    // After a line reset only DPIDR may be read; anything else locks the port out until the next.
    wire.lineReset();
    uint32_t value = 0;
    EXPECT_EQ(wire.transfer(false, true, 4, value), SwdWireHost::NoResponse);
    EXPECT_EQ(wire.transfer(false, true, 0, value), SwdWireHost::NoResponse);
    wire.lineReset();
    EXPECT_EQ(wire.transfer(false, true, 0, value), SwdWireHost::Ok);
    EXPECT_EQ(value, 0x2BA01477u);

    board.faults.stuckLine = EmulatedFaults::SwdioLow;
    EXPECT_EQ(wire.transfer(false, true, 0, value), 0);
    board.faults.stuckLine = EmulatedFaults::NoStuckLine;
    EXPECT_GT(board.counters().swdTransactions, 5u);
}

TEST(SerialWire, SwitchesBetweenJtagSwdAndDormant)
{
    EmulatedBoard::Wiring wiring;
    wiring.startDormant = true;
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), wiring);
    SwdWireHost wire(board);
    uint32_t value = 0;
    // Asleep, the port ignores the JTAG-to-SWD switch; the selection alert wakes it.
    wire.jtagToSwd();
    EXPECT_EQ(wire.transfer(false, true, 0, value), SwdWireHost::NoResponse);
    wire.leaveDormant(true);
    EXPECT_EQ(board.mode(), EmulatedBoard::Swd);
    EXPECT_EQ(wire.transfer(false, true, 0, value), SwdWireHost::Ok);

    wire.swdToJtag();
    EXPECT_EQ(board.mode(), EmulatedBoard::Jtag);
    JtagWireHost jtag(board);
    jtag.reset();
    EXPECT_EQ(jtag.shiftDR(0, 32), 0x4BA00477u);
    wire.jtagToSwd();
    EXPECT_EQ(wire.transfer(false, true, 0, value), SwdWireHost::Ok);
    wire.swdToDormant();
    EXPECT_EQ(board.mode(), EmulatedBoard::Dormant);
    wire.leaveDormant(false);
    EXPECT_EQ(board.mode(), EmulatedBoard::Jtag);
}

TEST(SerialWire, MultiDropSelectsOneTargetByTargetselAndInstance)
{
    EmulatedBoard::Wiring wiring;
    wiring.debugPort = {0x0BE12477, 0x01002927, 0};
    EmulatedBoard first(EmulatedCortexM::model("cortex-m33"), wiring);
    wiring.debugPort.instance = 1;
    wiring.debugPort.dpidr = 0x0BE12478;
    EmulatedBoard second(EmulatedCortexM::model("cortex-m33"), wiring);
    SwdMultiDropLine line;
    line.attach(&first);
    line.attach(&second);
    SwdWireHost wire(line);
    wire.jtagToSwd();
    uint32_t value = 0;
    for (auto [targetsel, dpidr] : {std::pair{0x01002927u, 0x0BE12477u}, std::pair{0x11002927u, 0x0BE12478u}}) {
        wire.lineReset();
        wire.writeWithoutAck(0xC, targetsel);
        EXPECT_EQ(wire.transfer(false, true, 0, value), SwdWireHost::Ok);
        EXPECT_EQ(value, dpidr);
        value = 3;
        EXPECT_EQ(wire.transfer(false, false, 8, value), SwdWireHost::Ok);
        EXPECT_EQ(wire.transfer(false, true, 4, value), SwdWireHost::Ok);
        EXPECT_EQ(value >> 28, targetsel >> 28);  // DLPIDR's TINSTANCE
        value = 2;
        wire.transfer(false, false, 8, value);
        wire.transfer(false, true, 4, value);
        EXPECT_EQ(value, 0x01002927u);
        value = 0;
        wire.transfer(false, false, 8, value);
    }
    // A TARGETSEL no port matches leaves the line unanswered.
    wire.lineReset();
    wire.writeWithoutAck(0xC, 0x21002927);
    EXPECT_EQ(wire.transfer(false, true, 0, value), SwdWireHost::NoResponse);
}
