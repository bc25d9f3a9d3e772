// The FTDI channel links: reads stripped of the status bytes and buffered across calls, the
// channel reset's requests, reads and writes, the EEPROM image and its programming, and both
// transports over the emulated FT2232H.
#include "EmulatedFtdiMpsse.h"
#include "EmulatedUsbHost.h"
#include "Ftd2xxDataLink.h"
#include "LibusbFtd2xxDataLink.h"
#include "ThrowsHException.h"
#include "USBFtd2xxDataLink.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A link whose raw reads come from a script and whose requests and writes are recorded.
class ScriptedFtd2xxLink : public Ftd2xxDataLink
{
public:
    explicit ScriptedFtd2xxLink(int channel = 0, uint16_t bcdDevice = 0x0500) : Ftd2xxDataLink(channel)
    {
        identifyChip(bcdDevice, true);
    }
    void reset() { resetChip(); }
    int write(const unsigned char *, int count) override
    {
        events.push_back("write " + std::to_string(count));
        return count;
    }
    int readRaw(unsigned char *buffer, int count) override
    {
        events.push_back("raw");
        if (raws.empty())
            return 0;
        Bytes next = raws.front();
        raws.pop_front();
        const int n = std::min(count, int(next.size()));
        std::copy(next.begin(), next.begin() + n, buffer);
        return n;
    }
    bool vendorRequest(unsigned char request, unsigned short value, unsigned short index) override
    {
        events.push_back("request " + std::to_string(request) + " " + std::to_string(value) + " " +
                         std::to_string(index));
        requests.push_back({request, value, index});
        return !(failRequest >= 0 && request == failRequest);
    }

    struct Request {
        unsigned char request;
        unsigned short value, index;
    };
    std::deque<Bytes> raws;
    std::vector<std::string> events;
    std::vector<Request> requests;
    int failRequest = -1;
};

// n bytes of packets of the packet size, each two status bytes and then counting payload.
Bytes packets(int total, int packetSize = 64)
{
    Bytes raw;
    uint8_t next = 0;
    for (int at = 0; at < total; ++at)
        raw.push_back(at % packetSize < 2 ? 0x31 : next++);
    return raw;
}

TEST(Ftd2xxDataLinkTest, StripsTheStatusBytesOfEveryPacketAndKeepsWhatIsNotYetAsked)
{
    ScriptedFtd2xxLink link;
    link.raws = {packets(130)};
    unsigned char out[200];
    EXPECT_EQ(link.read(out, 4), 4);
    EXPECT_EQ(link.bufferedCount(), 120) << "62 + 62 + 0 payload bytes";
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{0, 1, 2, 3}));
    ScriptedFtd2xxLink statusOnly;
    statusOnly.primaryTimeout = 0;
    statusOnly.raws = {packets(2)};
    EXPECT_EQ(statusOnly.read(out, 4), 0);
    EXPECT_EQ(statusOnly.bufferedCount(), 0) << "a raw read of 2 bytes yields none";

    // 10 asked with 4 buffered and a raw read of 62 more: 10 delivered, 56 left.
    ScriptedFtd2xxLink four;
    four.raws = {packets(8), packets(64)};
    ASSERT_EQ(four.read(out, 2), 2);
    ASSERT_EQ(four.bufferedCount(), 4);
    EXPECT_EQ(four.read(out, 10), 10);
    EXPECT_EQ(Bytes(out, out + 10), (Bytes{2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(four.bufferedCount(), 56);

    // A packet of status only brings nothing; a high-speed chip's packets are 512 bytes.
    ScriptedFtd2xxLink fast(0, 0x0700);
    fast.raws = {packets(2), packets(600, 512)};
    EXPECT_EQ(fast.read(out, 1), 1);
    EXPECT_EQ(fast.bufferedCount(), 510 + 86 - 1);
}

TEST(Ftd2xxDataLinkTest, AReadOfStatusOnlyEndsAfterTheTimeOutAndAFailedRawReadAtOnce)
{
    ScriptedFtd2xxLink link;
    link.primaryTimeout = 30;
    unsigned char out[8];
    EXPECT_EQ(link.read(out, 8), 0);
    EXPECT_GT(link.events.size(), 1u) << "kept asking until the time-out";

    class FailingLink : public ScriptedFtd2xxLink
    {
    public:
        int readRaw(unsigned char *buffer, int count) override
        {
            return raws.empty() ? -1 : ScriptedFtd2xxLink::readRaw(buffer, count);
        }
    } failing;
    failing.raws = {packets(4)};
    EXPECT_EQ(failing.read(out, 8), -1) << "even with two bytes copied";
}

TEST(Ftd2xxDataLinkTest, PurgeDropsTheBufferedBytesAndTheResetKeepsThem)
{
    ScriptedFtd2xxLink link;
    link.raws = {packets(64)};
    unsigned char out[64];
    ASSERT_EQ(link.read(out, 2), 2);
    link.reset();
    EXPECT_EQ(link.bufferedCount(), 58) << "the reset's own read of two bytes takes them from the buffer";
    link.purge();
    EXPECT_EQ(link.bufferedCount(), 0);
    EXPECT_EQ(link.events.back(), "request 0 2 1");
    link.failRequest = 0;
    EXPECT_THAT([&] { link.purge(); }, failsWith("cannot purge RX"));
}

TEST(Ftd2xxDataLinkTest, TheChannelResetReadsPurgesAndFlushesZerosExceptOnTheFT232H)
{
    ScriptedFtd2xxLink channelB(2, 0x0700);
    channelB.raws = {packets(2)};
    channelB.primaryTimeout = 0;
    channelB.reset();
    // The reset's read keeps asking until its time-out passes; what matters is that it asks.
    channelB.events.erase(std::unique(channelB.events.begin(), channelB.events.end(),
                                      [](const std::string &a, const std::string &b) { return a == "raw" && b == a; }), channelB.events.end());
    EXPECT_EQ(channelB.events, (std::vector<std::string>{"request 0 0 3", "raw", "request 0 2 3",
                                                         "request 0 1 3", "write 64", "write 64"}));
    EXPECT_EQ(channelB.interfaceNumber(), 2);
    EXPECT_EQ(channelB.outEndpointAddress(), 0x06);
    EXPECT_EQ(channelB.inEndpointAddress(), 0x85);

    ScriptedFtd2xxLink ft232h(0, 0x0900);
    ft232h.primaryTimeout = 0;
    ft232h.reset();
    EXPECT_EQ(ft232h.deviceType(), 8);
    EXPECT_EQ(ft232h.events.back(), "request 0 1 1") << "no zero writes";

    ScriptedFtd2xxLink failing;
    failing.failRequest = 0;
    EXPECT_THAT([&] { failing.reset(); }, failsWith("cannot reset FTDI device"));
    failing.failRequest = 0x0B;
    EXPECT_THAT([&] { failing.setBitMode(0x0B, 2); }, failsWith("cannot set bit mode"));
    failing.failRequest = 0x09;
    EXPECT_THAT([&] { failing.setLatencyTimer(1); }, failsWith("Cannot set latency timer"));
}

TEST(Ftd2xxDataLinkTest, BuildsTheEepromImageWithItsStringsAndChecksum)
{
    const Ftd2xxDataLink::EepromImage empty = Ftd2xxDataLink::buildEepromImage(0x0403, 0x6010, 0x32, "", "", "");
    EXPECT_EQ(Bytes(empty.begin(), empty.begin() + 26),
              (Bytes{0, 0, 0x03, 0x04, 0x10, 0x60, 0x00, 0x04, 0, 0x32, 0x18, 0, 0x00, 0x02, 0x94, 2, 0x96, 2, 0x98,
                     2, 2, 3, 2, 3, 2, 3}));
    EXPECT_EQ(empty[126] | empty[127] << 8, Ftd2xxDataLink::eepromChecksum(empty));

    // Manufacturer, product, serial in this order, each character followed by a zero byte.
    const auto named = Ftd2xxDataLink::buildEepromImage(0x15BA, 0x002B, 0xFA, "S1", "Mk", "P");
    EXPECT_EQ(Bytes(named.begin() + 14, named.begin() + 20), (Bytes{0x94, 6, 0x9A, 4, 0x9E, 6}));
    EXPECT_EQ(Bytes(named.begin() + 20, named.begin() + 36),
              (Bytes{6, 3, 'M', 0, 'k', 0, 4, 3, 'P', 0, 6, 3, 'S', 0, '1', 0}));

    // The checksum: from 0xAAAA, each of words 0-62 XOR'ed in and the sum rotated left by one,
    // so a lone 1 in word 0 is 0xAAAB rotated 63 times, that is once to the right.
    Ftd2xxDataLink::EepromImage one{};
    one[0] = 0x01;
    one[126] = 0xFF;  // the checksum word itself is not summed
    EXPECT_EQ(Ftd2xxDataLink::eepromChecksum(one), 0xD555);
}

TEST(Ftd2xxDataLinkTest, ProgramsTheEepromAfterAnEraseAndRefusesLongStringsBeforeIt)
{
    ScriptedFtd2xxLink link;
    EXPECT_THAT([&] { link.writeEeprom(0x0403, 0x6010, 0x32, std::string(20, 's'), std::string(20, 'm'),
                                       std::string(11, 'p')); },
                failsWith("EEPROM strings too long"));
    EXPECT_TRUE(link.requests.empty()) << "nothing erased";

    ASSERT_TRUE(link.writeEeprom(0x0403, 0x6010, 0x32, std::string(20, 's'), std::string(20, 'm'),
                                 std::string(10, 'p')));
    ASSERT_EQ(link.requests.size(), 65u);
    EXPECT_EQ(link.requests[0].request, 0x92);
    EXPECT_EQ(link.requests[0].index, 1);
    const auto image = Ftd2xxDataLink::buildEepromImage(0x0403, 0x6010, 0x32, std::string(20, 's'),
                                                        std::string(20, 'm'), std::string(10, 'p'));
    for (int word = 0; word < 64; ++word) {
        EXPECT_EQ(link.requests[size_t(word) + 1].request, 0x91);
        EXPECT_EQ(link.requests[size_t(word) + 1].index, word);
        EXPECT_EQ(link.requests[size_t(word) + 1].value, image[size_t(2 * word)] | image[size_t(2 * word) + 1] << 8);
    }

    link.requests.clear();
    link.failRequest = 0x92;
    EXPECT_THAT([&] { link.writeEeprom(0x0403, 0x6010, 0, "", "", ""); }, failsWith("Cannot erase EEPROM"));
    link.failRequest = 0x91;
    EXPECT_THAT([&] { link.writeEeprom(0x0403, 0x6010, 0, "", "", ""); }, failsWith("EEPROM write failed"));
}

TEST(Ftd2xxDataLinkTest, BothTransportsOpenTheEmulatedChipAndProgramItsEeprom)
{
    EmulatedUsbHost usb;
    EmulatedFtdiMpsse chip(nullptr, nullptr, MpsseEngine::Wiring(), "FT123456");
    usb.attach(chip);
    USBDevice record;
    record.vendorId = EmulatedFtdiMpsse::vendor;
    record.productId = EmulatedFtdiMpsse::product;
    {
        LibusbFtd2xxDataLink link(record, 1);
        EXPECT_EQ(link.deviceType(), 6);
        EXPECT_EQ(link.serialNumber(), "FT123456");
        EXPECT_EQ(chip.latencyTimer(1), 1);
        EXPECT_EQ(chip.latencyTimer(0), 16) << "channel A untouched";
        ASSERT_TRUE(link.writeEeprom(0x0403, 0x6010, 0x32, "FT123456", "Maker", "Dual"));
        const auto image = Ftd2xxDataLink::buildEepromImage(0x0403, 0x6010, 0x32, "FT123456", "Maker", "Dual");
        for (int word = 0; word < 64; ++word)
            EXPECT_EQ(chip.eeprom()[size_t(word)], image[size_t(2 * word)] | image[size_t(2 * word) + 1] << 8);
    }
    {
        USBFtd2xxDataLink link(record, -1);
        EXPECT_EQ(link.deviceType(), 0);
        EXPECT_EQ(link.serialNumber(), "");
        EXPECT_EQ(chip.latencyTimer(0), 1);
        link.setBitMode(0x0B, 2);
        EXPECT_EQ(chip.bitMode(0), 0x020B);
    }
    record.serial = "NOPE";
    EXPECT_THAT([&] { LibusbFtd2xxDataLink(record, 0); },
                failsWith("cannot find LibUSB driver for USB device (vid=0x0403, pid=0x6010, serial=NOPE, "
                          "channel=0)"));
}

} // namespace
