// The emulated ST-LINK through the USB host seam: version decoding and endpoints per probe
// family, a debug session over SWD (identity, memory of every width, halt and registers),
// clock settings, wire faults in the reply status, SWO bytes on the trace endpoint, and memory
// commands on the access port they name.
#include "EmulatedBoard.h"
#include "EmulatedStLink.h"
#include "EmulatedStm32MP1DebugBus.h"
#include "EmulatedUsbHost.h"
#include "UsbDeviceHandle.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t ramBase = 0x20000000, dhcsr = 0xE000EDF0;

// Reads four little-endian bytes, so the vector must hold at least at + 4 of them. The top byte is
// cast before the shift because a value of 0x80 or more shifted by 24 would not fit in an int.
uint32_t word(const Bytes &bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

void put32(Bytes &bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

// One command block and, for commands that answer, their reply of the given length.
Bytes exchange(UsbDeviceHandle &handle, const EmulatedStLink &stlink, const Bytes &leading, size_t replyLength,
               const Bytes &dataOut = Bytes())
{
    // Commands go out as a fixed 16-byte block; whatever the caller leaves out is sent as zero.
    Bytes block(leading);
    block.resize(16, 0);
    int moved = 0;
    EXPECT_EQ(handle.bulkTransfer(stlink.commandEndpoint(), block.data(), 16, &moved, 1000), UsbSuccess);
    // The data phase uses the same OUT endpoint as the block and must follow it. It is copied
    // because the transfer takes a non-const pointer.
    if (!dataOut.empty()) {
        Bytes data(dataOut);
        EXPECT_EQ(handle.bulkTransfer(stlink.commandEndpoint(), data.data(), int(data.size()), &moved, 1000), UsbSuccess);
    }
    Bytes reply(replyLength);
    // A length of 0 skips the read, as for memory writes, whose status has to be asked for with F2
    // 3B. The transfer result is not checked here; the reply is cut to the bytes that moved, so a
    // short answer shows in its size.
    if (replyLength) {
        handle.bulkTransfer(0x81, reply.data(), int(replyLength), &moved, 1000);
        reply.resize(moved);
    }
    return reply;
}

class EmulatedStLinkTest : public ::testing::Test
{
protected:
    explicit EmulatedStLinkTest(uint16_t productId = 0x374B, uint8_t main = 2, uint8_t jtag = 42)
        : board(EmulatedCortexM::model("cortex-m4f"), EmulatedBoard::Wiring()),
          stlink(board, settingsFor(productId, main, jtag))
    {
        usb.attach(stlink);
        for (const std::shared_ptr<UsbHostDevice> &device : UsbHost::current().devices())
            handle = device->open();
        // The probe pulls trace bytes from the core through this callback, which captures the
        // fixture and so is valid only as long as the fixture lives.
        stlink.setSwoSource([this] { return board.core().takeSwo(); });
    }
    static EmulatedStLink::Settings settingsFor(uint16_t productId, uint8_t main, uint8_t jtag)
    {
        EmulatedStLink::Settings settings;
        settings.productId = productId;
        settings.mainVersion = main;
        settings.jtagVersion = jtag;
        return settings;
    }

    Bytes command(const Bytes &leading, size_t replyLength, const Bytes &dataOut = Bytes())
    {
        return exchange(*handle, stlink, leading, replyLength, dataOut);
    }
    // Builds the eight leading bytes of a memory command: F2, the code, the address and the count,
    // both little-endian. Code 0x07 at 0x20000000 for 24 bytes gives F2 07 00 00 00 20 18 00.
    Bytes address(uint8_t code, uint32_t at, uint16_t count)
    {
        Bytes block{0xF2, code};
        put32(block, at);
        block.push_back(uint8_t(count));
        block.push_back(uint8_t(count >> 8));
        return block;
    }
    // Writes one word with F2 35, which carries its value in the command block and answers its own
    // status. The ASSERT leaves only this helper, so the calling test carries on after a failure.
    void writeWord(uint32_t at, uint32_t value)
    {
        Bytes block{0xF2, 0x35};
        put32(block, at);
        put32(block, value);
        ASSERT_EQ(command(block, 2)[0], 0x80);
    }

    // The order of these members matters: the probe is constructed on the board, and the handle,
    // declared last, is destroyed before the probe and the host it came from.
    EmulatedUsbHost usb;
    EmulatedBoard board;
    EmulatedStLink stlink;
    std::unique_ptr<UsbDeviceHandle> handle;
};

struct Family {
    uint16_t productId;
    uint8_t main, jtag;
    uint8_t outEndpoint;
};

class EmulatedStLinkFamilyTest : public EmulatedStLinkTest, public ::testing::WithParamInterface<Family>
{
protected:
    EmulatedStLinkFamilyTest() : EmulatedStLinkTest(GetParam().productId, GetParam().main, GetParam().jtag) {}
};

} // namespace

TEST_P(EmulatedStLinkFamilyTest, ReportsItsVersionOnItsEndpoints)
{
    const Family family = GetParam();
    EXPECT_EQ(stlink.commandEndpoint(), family.outEndpoint);
    const Bytes version = command({0xF1, 0x80}, 6);
    ASSERT_EQ(version.size(), 6u);
    // The main version is the high nibble of byte 0. The JTAG version spans its low nibble and the
    // top two bits of byte 1: 42 is 10 * 4 + 2, so byte 0 is 0x2A and byte 1 starts with the bits
    // 10.
    EXPECT_EQ(version[0] >> 4, family.main);
    EXPECT_EQ(version[4] | version[5] << 8, family.productId);
    if (family.main == 3) {
        EXPECT_EQ((version[0] & 0xF) * 4 + (version[1] >> 6), 0) << "a V3 answers the version in FB 80";
        const Bytes extended = command({0xFB, 0x80}, 12);
        EXPECT_EQ(extended[2], family.jtag);
        EXPECT_EQ(extended[10] | extended[11] << 8, family.productId);
    } else {
        EXPECT_EQ((version[0] & 0xF) * 4 + (version[1] >> 6), family.jtag);
    }
    EXPECT_EQ(command({0xF5}, 2)[0], 1);
    const Bytes voltage = command({0xF7}, 8);
    // The second word is the target reading at half scale and the first is the 1.2 V reference, so
    // 3.3 V needs a ratio of 1.375 between them.
    EXPECT_FLOAT_EQ(2.0f * float(word(voltage, 4)) * 1.2f / float(word(voltage, 0)), 3.3f);
}

INSTANTIATE_TEST_SUITE_P(Families, EmulatedStLinkFamilyTest,
                         ::testing::Values(Family{0x3748, 2, 28, 0x02}, Family{0x374B, 2, 42, 0x01},
                                           Family{0x374F, 3, 12, 0x01}),
                         [](const ::testing::TestParamInfo<Family> &info) {
                             // GoogleTest wants unique names without punctuation, so the product
                             // id appears in decimal: 0x374B becomes Product14155.
                             return "Product" + std::to_string(info.param.productId);
                         });

TEST_F(EmulatedStLinkTest, DebugsTheCoreAndItsMemoryOverSwd)
{
    // Entering SWD mode comes before the other debug commands. A first reply byte of 0x80 means
    // success here and in the checks below.
    ASSERT_EQ(command({0xF2, 0x30, 0xA3, 0xFF}, 2)[0], 0x80);
    EXPECT_EQ(stlink.mode(), 2);
    const Bytes ids = command({0xF2, 0x31}, 12);
    EXPECT_EQ(word(ids, 4), board.debugPort().identity().dpidr);

    Bytes words;
    for (uint32_t i = 0; i < 6; ++i)
        put32(words, 0xA0B0C000u + i);
    // A memory write has no reply of its own, so the next command fetches its status.
    command(address(0x08, ramBase, 24), 0, words);
    EXPECT_EQ(command({0xF2, 0x3B}, 2)[0], 0x80);
    uint32_t stored = 0;
    // Looks at the board's memory directly, not through the probe, so a matching error in the
    // probe's write and read paths cannot hide. Offset 20 is the sixth and last word.
    ASSERT_TRUE(board.core().memory().readWord(ramBase + 20, stored));
    EXPECT_EQ(stored, 0xA0B0C005u);
    EXPECT_EQ(command(address(0x07, ramBase, 24), 24), words);
    // One byte goes out as a two-byte data phase and comes back as a two-byte reply.
    command(address(0x0D, ramBase + 1, 1), 0, {0x5A, 0x00});
    EXPECT_EQ(command(address(0x0C, ramBase + 1, 1), 2)[0], 0x5A);
    // The first word 0xA0B0C000 lies in memory as 00 C0 B0 A0. Only C0 may have become 5A; a B0
    // overwritten with 00 would mean the padding byte was stored too.
    EXPECT_EQ(command(address(0x0C, ramBase, 4), 4), (Bytes{0x00, 0x5A, 0xB0, 0xA0}));

    // DHCSR ignores writes without the key A05F in its upper half. The low bits 3 enable debugging
    // and request the halt, which the register commands below rely on.
    writeWord(dhcsr, 0xA05F0003);
    EXPECT_TRUE(board.core().halted());
    // The 88 bytes are a 4-byte status and 21 registers of 4 bytes, so register n starts at 4 + 4
    // * n: the stack pointer at 56 and the program counter at 64.
    const Bytes registers = command({0xF2, 0x3A}, 88);
    ASSERT_EQ(registers.size(), 88u);
    EXPECT_EQ(registers[0], 0x80);
    ARMRegisters &file = board.core().engine().registerFile;
    EXPECT_EQ(word(registers, 4 + 4 * 15), file.registerValue(15));
    EXPECT_EQ(word(registers, 4 + 4 * 13), file.registerValue(13));
    Bytes set{0xF2, 0x34, 0x03};
    put32(set, 0x12345678);
    EXPECT_EQ(command(set, 2)[0], 0x80);
    EXPECT_EQ(file.registerValue(3), 0x12345678u);
    EXPECT_EQ(word(command({0xF2, 0x33, 0x03}, 8), 4), 0x12345678u);

    EXPECT_EQ(command({0xF2, 0x43, 0x01, 0x00}, 2)[0], 0x80);
    EXPECT_EQ(stlink.swdKhz(), 1800u);
    // A setting the probe does not offer is refused with an error and not rounded to a near one.
    EXPECT_EQ(command({0xF2, 0x43, 0x02, 0x00}, 2)[0], EmulatedStLink::BadParameter);
    EXPECT_EQ(command({0xF2, 0x99}, 2)[0], EmulatedStLink::UnknownCommand);
}

TEST_F(EmulatedStLinkTest, WireFaultsShowInTheReplyStatus)
{
    board.faults.disconnected = true;
    EXPECT_EQ(command({0xF2, 0x30, 0xA3, 0xFF}, 2)[0], EmulatedStLink::NoDevice);
    board.faults.disconnected = false;
    // The failed entry left no session, so SWD is entered again once the target is back.
    ASSERT_EQ(command({0xF2, 0x30, 0xA3, 0xFF}, 2)[0], 0x80);
    board.faults.faultTransactions = 1;
    command(address(0x07, ramBase, 8), 8);
    // The fault hits the memory read, but its data reply has no status field, so it shows only in
    // this query.
    EXPECT_EQ(command({0xF2, 0x3B}, 2)[0], EmulatedStLink::ApFault);
    // The probe cleared the sticky error itself: the next fault is a new one.
    board.faults.waitTransactions = 1000;
    // ApWait instead of ApFault shows that nothing of the earlier fault is left over.
    EXPECT_EQ(command({0xF2, 0x36, 0x00, 0x00, 0x00, 0x20}, 8)[0], EmulatedStLink::ApWait);
}

TEST_F(EmulatedStLinkTest, CarriesItmBytesOnTheTraceEndpoint)
{
    ASSERT_EQ(command({0xF2, 0x30, 0xA3, 0xFF}, 2)[0], 0x80);
    // Starts the trace with 4096 as a 16-bit and 2,000,000 as a 32-bit value, both little-endian.
    EXPECT_EQ(command({0xF2, 0x40, 0x00, 0x10, 0x80, 0x84, 0x1E, 0x00}, 2)[0], 0x80);
    // The order follows the ITM's own rules: TRCENA in DEMCR powers the trace unit, the key opens
    // its lock, then the ITM and stimulus port 0 are enabled. A stimulus write before that would
    // produce no packet.
    writeWord(0xE000EDFC, 1u << 24);
    writeWord(0xE0000FB0, 0xC5ACCE55);
    writeWord(0xE0000E80, 0x00010001);
    writeWord(0xE0000E00, 1);
    writeWord(0xE0000000, 'S');
    const Bytes waiting = command({0xF2, 0x42}, 2);
    const size_t count = waiting[0] | waiting[1] << 8;
    ASSERT_GE(count, 5u);
    Bytes trace(count);
    int moved = 0;
    ASSERT_EQ(handle->bulkTransfer(stlink.traceEndpoint(), trace.data(), int(count), &moved, 1000), UsbSuccess);
    ASSERT_EQ(moved, int(count));
    // Header 0x03 means port 0 with a four-byte payload. Only the last five bytes are compared, as
    // other trace bytes may come before them.
    EXPECT_EQ(Bytes(trace.end() - 5, trace.end()), (Bytes{0x03, 'S', 0, 0, 0})) << "a four-byte stimulus write";
    EXPECT_EQ(command({0xF2, 0x41}, 2)[0], 0x80);
}

// An STM32MP1-like board's debug bus is access port 1: the memory commands name their port, and a
// host's own write of that port's CSW (a byte size) does not change the size of the probe's words.
TEST(EmulatedStLinkAccessPorts, MemoryCommandsActOnTheAccessPortTheyName)
{
    EmulatedUsbHost usb;
    EmulatedBoard board(EmulatedCortexAR::model("stm32mp15-a7"), EmulatedBoard::Wiring());
    EmulatedStLink stlink(board);
    usb.attach(stlink);
    std::unique_ptr<UsbDeviceHandle> handle = UsbHost::current().devices().front()->open();
    const auto send = [&](const Bytes &leading, size_t replyLength, const Bytes &data = Bytes()) {
        return exchange(*handle, stlink, leading, replyLength, data);
    };
    // The port number lands in the ninth byte, right after the count. A command without it names
    // port 0, because the block is padded with zeros.
    const auto onPort = [](Bytes block, uint8_t accessPort) {
        block.push_back(accessPort);
        return block;
    };
    const auto memory = [](uint8_t code, uint32_t at, uint16_t count) {
        Bytes block{0xF2, code};
        put32(block, at);
        block.push_back(uint8_t(count));
        block.push_back(uint8_t(count >> 8));
        return block;
    };
    ASSERT_EQ(send({0xF2, 0x30, 0xA3, 0xFF}, 2)[0], 0x80);
    const uint32_t dbgmcu = EmulatedStm32MP1DebugBus::dbgmcu, ram = 0x2FFC0000;
    // The first pass reads with the port untouched. The second first writes 0xA2000000 to the CSW
    // of port 1, whose size field of 0 selects bytes; a probe that trusted its remembered CSW
    // would then fail the word read.
    for (const Bytes &csw : {Bytes{}, Bytes{0xF2, 0x46, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA2}}) {
        if (!csw.empty()) {
            ASSERT_EQ(send(csw, 2)[0], 0x80);
        }
        EXPECT_EQ(word(send(onPort(memory(0x07, dbgmcu, 4), 1), 4), 0), EmulatedStm32MP1DebugBus::identity);
        EXPECT_EQ(send({0xF2, 0x3B}, 2)[0], 0x80);
    }
    Bytes value;
    put32(value, 5);
    send(onPort(memory(0x08, dbgmcu + 4, 4), 1), 0, value);
    EXPECT_EQ(board.stm32mp1DebugBus().dbgmcuRegister(4), 5u);
    // Port 0 is still the system bus.
    put32(value, 0x12345678);
    // The vector still starts with the 5 of the previous write, so only its second four bytes are
    // sent.
    send(onPort(memory(0x08, ram, 4), 0), 0, Bytes(value.begin() + 4, value.end()));
    uint32_t inRam = 0;
    board.coreAR().systemBus().busRead(ram, 4, inRam);
    EXPECT_EQ(inRam, 0x12345678u);
    EXPECT_EQ(word(send(onPort(memory(0x07, ram, 4), 0), 4), 0), 0x12345678u);
}
