// The emulated Brisel probe through the USB host seam: the open handshake and firmware and
// voltage answers of each model, a Cortex-M session over SWD (DP/AP registers, MEM-AP memory,
// the register block), transfers of whole packets waiting for their closing 0xFF byte, and a
// disconnected cable in the result words.
#include "EmulatedBoard.h"
#include "EmulatedBriselProbe.h"
#include "EmulatedUsbHost.h"
#include "TargetLoaderLink.h"
#include "UsbDeviceHandle.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t ramBase = 0x20000000;

// Appends the value low byte first, the order that word() reads back: 0x5EED0001 becomes 01 00 ED
// 5E.
void put32(Bytes &bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

uint32_t word(const Bytes &bytes, size_t at)
{
    // The top byte is widened to unsigned before the shift, since a byte of 0x80 or more shifted
    // by 24 as an int would reach the sign bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

Bytes request(uint8_t command, std::initializer_list<uint32_t> words)
{
    Bytes bytes{command};
    for (uint32_t value : words)
        put32(bytes, value);
    return bytes;
}

// The parameter is the product id, which selects the model's settings and the places where the
// expected handshake and voltage answer differ.
class EmulatedBriselProbeTest : public ::testing::TestWithParam<uint16_t>
{
protected:
    EmulatedBriselProbeTest()
        : board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring()), probe(board, settingsFor(GetParam()))
    {
        usb.attach(probe);
        handle = UsbHost::current().devices().front()->open();
        EXPECT_EQ(handle->claimInterface(0), UsbSuccess);
    }
    static EmulatedBriselProbe::Settings settingsFor(uint16_t productId)
    {
        EmulatedBriselProbe::Settings settings;
        settings.productId = productId;
        // Makes the probe hold a transfer that ends on a whole packet until a further byte
        // arrives, which the memory test relies on.
        settings.waitsForShortPacket = true;
        return settings;
    }

    // True only if the transfer succeeded and took all the bytes; a partial write counts as a
    // failure.
    bool write(const Bytes &bytes)
    {
        Bytes data(bytes);
        int sent = 0;
        return handle->bulkTransfer(EmulatedBriselProbe::CommandOut, data.data(), int(data.size()), &sent, 1000)
            == UsbSuccess && sent == int(data.size());
    }
    Bytes read(size_t length)
    {
        Bytes data(length);
        int count = 0;
        handle->bulkTransfer(EmulatedBriselProbe::ReplyIn, data.data(), int(length), &count, 1000);
        // Shrinks to what arrived, so a read without a reply gives an empty vector, and tests can
        // check that the probe is still silent.
        data.resize(count);
        return data;
    }
    Bytes exchange(const Bytes &bytes, size_t length)
    {
        EXPECT_TRUE(write(bytes));
        return read(length);
    }
    void open()
    {
        // Product 16 gets four wake bytes first, each as its own transfer, and they are not
        // answered here. The other models start directly with the open command.
        if (GetParam() == 16) {
            for (uint8_t wake : {0xF8, 0xF8, 0xF9, 0xFA})
                ASSERT_TRUE(write({wake}));
        }
        const Bytes answer = exchange(request(0x10, {0x80000, 0, 0, 0, 0}), 64);
        ASSERT_EQ(answer.size(), 64u);
        ASSERT_EQ(answer[0], 0xEF);
        EXPECT_STREQ(reinterpret_cast<const char *>(answer.data() + 1), "Brisel emulated probe");
    }

    EmulatedUsbHost usb;
    EmulatedBoard board;
    EmulatedBriselProbe probe;
    std::unique_ptr<UsbDeviceHandle> handle;
};

} // namespace

TEST_P(EmulatedBriselProbeTest, OpensAndReportsFirmwareCapabilitiesAndVoltage)
{
    // This query is sent before open(), so the probe has to answer it without a session.
    Bytes info{8};
    put32(info, TargetLoaderLink::identificationWord);
    const Bytes loader = exchange(info, 77);
    ASSERT_EQ(loader.size(), 77u);
    EXPECT_EQ(loader[0], 0xF7);
    EXPECT_EQ(loader[33] | loader[34] << 8, 3);
    EXPECT_EQ(loader[37] | loader[38] << 8, 3);
    open();
    EXPECT_TRUE(probe.opened());
    EXPECT_EQ(probe.configuration()[0], 0x80000u);
    EXPECT_EQ(word(exchange({0x69}, 4), 0), 0x5800004Fu);
    const Bytes voltage = exchange({0x59}, 4);
    if (GetParam() == 16) {
        // The two bytes are low byte first: 0x0CE4 is 3300, the same voltage the other models send
        // as a 32-bit word.
        EXPECT_EQ(voltage, (Bytes{0xE4, 0x0C})) << "the Tremmik answers 16-bit millivolts";
    } else {
        EXPECT_EQ(word(voltage, 0), 3300u);
    }
    ASSERT_TRUE(write(request(0x55, {2000000})));
    EXPECT_EQ(word(exchange({0x85}, 8), 0), 2000000u);
    EXPECT_EQ(exchange({0x11}, 1), Bytes{0});
    EXPECT_FALSE(probe.opened());
}

TEST_P(EmulatedBriselProbeTest, DebugsACortexMOverSwd)
{
    open();
    EXPECT_EQ(word(exchange(request(0x5A, {1}), 4), 0), 1u);
    ASSERT_TRUE(write({0x5B}));
    // The reply holds the result word first and the register value at offset 4.
    const Bytes idr = exchange(request(0x43, {0x0, 0}), 8);
    ASSERT_EQ(word(idr, 0), 1u);
    EXPECT_EQ(word(idr, 4), board.debugPort().identity().dpidr);
    EXPECT_EQ(word(exchange(request(0x42, {0x4, 0x50000000}), 4), 0), 1u);
    EXPECT_EQ(word(exchange(request(0x43, {0x4, 2}), 4), 0), 1u) << "mode 2: the result word alone";

    // Sixteen words: the payload is a whole packet, so the probe waits for the closing byte.
    Bytes payload;
    // Sixteen words are 64 bytes, exactly one full packet, and each value carries its index so
    // that swapped or repeated words show up in the compare.
    for (uint32_t i = 0; i < 16; ++i)
        put32(payload, 0x5EED0000u + i);
    ASSERT_TRUE(write(request(0x49, {ramBase, 16})));
    ASSERT_TRUE(write(payload));
    EXPECT_TRUE(read(4).empty()) << "no reply before the transfer ends";
    ASSERT_TRUE(write({0xFF}));
    EXPECT_EQ(word(read(4), 0), 16u) << "the count done";
    // The read-back has the 4-byte count in front of the 64 data bytes, so the payload comparison
    // starts at offset 4.
    const Bytes back = exchange(request(0x4A, {ramBase, 16}), 4 + 64);
    ASSERT_EQ(word(back, 0), 16u);
    EXPECT_EQ(Bytes(back.begin() + 4, back.end()), payload);
    ASSERT_TRUE(write({0xFF}));  // a stray closing byte between commands is skipped

    // Writes DHCSR with its 0xA05F key and the halt and debug-enable bits. Command, address, count
    // and value make 13 bytes in one short packet, so no closing byte is needed.
    Bytes halt = request(0x49, {0xE000EDF0, 1});
    put32(halt, 0xA05F0003);
    EXPECT_EQ(word(exchange(halt, 4), 0), 1u);
    EXPECT_TRUE(board.core().halted());
    // The 84 bytes are a result word and twenty registers; register 15, the program counter, sits
    // at 4 + 4 * 15 = 64.
    const Bytes registers = exchange({0x4B}, 84);
    ASSERT_EQ(registers.size(), 84u);
    EXPECT_EQ(word(registers, 0), 1u);
    EXPECT_EQ(word(registers, 4 + 4 * 15), board.core().engine().registerFile.registerValue(15));
    EXPECT_EQ(word(exchange(request(0x60, {2, 0xCAFEF00D}), 4), 0), 1u);
    // Here the value comes first and the result word second, the reverse of the 0x43 reply above.
    const Bytes r2 = exchange(request(0x5F, {2}), 8);
    EXPECT_EQ(word(r2, 0), 0xCAFEF00Du);
    EXPECT_EQ(word(r2, 4), 1u);
    EXPECT_EQ(word(exchange({0x41}, 4), 0), 0u);
    // The request names register 4 and a count of 2, and the two values follow in the same packet.
    Bytes tarTwice = request(0x62, {0x4, 2});
    put32(tarTwice, ramBase);
    put32(tarTwice, ramBase + 4);
    EXPECT_EQ(word(exchange(tarTwice, 4), 0), 2u) << "repeated writes answer the number written";

    // From here on the commands still get replies, but each reports the loss in its own way: 0 for
    // the register read, -1 for the memory write, and a count of 0 for the repeated write.
    board.faults.disconnected = true;
    EXPECT_EQ(word(exchange(request(0x43, {0x0, 0}), 8), 0), 0u) << "nothing answers on the cable";
    Bytes lost = request(0x49, {ramBase, 1});
    put32(lost, 0);
    EXPECT_EQ(word(exchange(lost, 4), 0), 0xFFFFFFFFu) << "a failed write is -1, never a count";
    Bytes lostTwice = request(0x62, {0x4, 2});
    put32(lostTwice, ramBase);
    put32(lostTwice, ramBase);
    EXPECT_EQ(word(exchange(lostTwice, 4), 0), 0u);
    EXPECT_EQ(probe.unknownCommands(), 0u);
}

// Runs each test for the three product ids, with names such as Product16 in the report.
INSTANTIATE_TEST_SUITE_P(Models, EmulatedBriselProbeTest, ::testing::Values(4, 6, 16),
                         [](const ::testing::TestParamInfo<uint16_t> &info) {
                             return "Product" + std::to_string(info.param);
                         });
