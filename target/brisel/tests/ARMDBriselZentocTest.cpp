// The older command protocol of the maker's probe against the emulated Zentoc: every request's
// bytes as the protocol's tables lay them out, the replies each operation uses, transfers cut
// into pieces with their data phases, and the failures of short replies and a lost probe.
#include "ARMDBriselZentoc.h"
#include "BriselBootloader.h"
#include "EmulatedBoard.h"
#include "EmulatedBriselLegacyProbe.h"
#include "EmulatedUsbHost.h"
#include "HDataLink.h"
#include "HException.h"
#include "ThrowsHException.h"
#include "JtagDebugPortTap.h"
#include "USBDeviceList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Bytes = std::vector<uint8_t>;

// The identification the board's debug port answers; the scan test reads it once through single
// pin requests and once through the probe's own scan command.
constexpr uint32_t debugPortIdcode = 0x4BA00477;

// A request as the tables give it: the command and the named bytes, the others zero.
Bytes request(uint8_t command, const std::map<int, uint8_t> &fields = {})
{
    // A request is a full 64-byte packet whatever it carries. Because the unnamed bytes are zero
    // here and whole packets are compared, a stray value in an unused byte fails a test too.
    Bytes bytes(64, 0);
    bytes[0] = command;
    for (const auto &field : fields)
        bytes[field.first] = field.second;
    return bytes;
}

// Fields of a transfer request: the u16 element count at 1-2 and the u32 address at 4-7.
std::map<int, uint8_t> piece(unsigned count, uint32_t address)
{
    // Both numbers go high byte first. For piece(16384, 0x20000000) byte 1 is 0x40, byte 4 is 0x20
    // and the rest are zero. Byte 3 is not part of either field.
    return {{1, uint8_t(count >> 8)}, {2, uint8_t(count)}, {4, uint8_t(address >> 24)},
            {5, uint8_t(address >> 16)}, {6, uint8_t(address >> 8)}, {7, uint8_t(address)}};
}

// Big-endian words padded to whole packets, as a data phase carries them.
Bytes wireWords(const std::vector<uint32_t> &words)
{
    Bytes bytes;
    for (uint32_t word : words)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(uint8_t(word >> shift));
    // Rounds up to a multiple of 64 with zeros: one word of 4 bytes becomes 64, 4096 words stay at
    // 16384, and an empty list stays empty.
    bytes.resize((bytes.size() + 63) / 64 * 64);
    return bytes;
}

// Gives a test an open connection running from the record through the emulated USB host to the
// probe and the board behind it, with an empty transfer log.
class ZentocTest : public ::testing::Test
{
protected:
    ZentocTest() : board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring()), zentoc(board)
    {
        // The probe has to be attached before the devices are listed; with an empty list at(0)
        // would throw and the test could not start.
        usb.attach(zentoc);
        device = USBDeviceList::enumerateDevices(USBDevice::Ordinary, 0x1209, 2).at(0);
        // These flags come back as bytes 0x12 and 0x40 at positions 6 and 7 of the configuration
        // request.
        config.configFlags = 0x00001240;
        // Initialisation fills in the record's operations, so it comes before the first call
        // through them. The firmware information must likewise be in place before the open, which
        // reads it.
        ARMD_initBriselZentoc(&record);
        zentoc.setFirmwareInfo(3, 7, 0x0011);
        EXPECT_EQ(record.ARMD_open(&record, &device, &config, &info), 1);
        // Drops the requests of the open, so that a test sees just its own traffic.
        zentoc.clearTransfers();
    }
    // Some tests have closed the link by now. That does no harm, because closing a record without
    // a link sends nothing and returns 1.
    ~ZentocTest() override { record.ARMD_close(&record); }

    // Requests and outgoing data phases share one list in the order they were sent. A written
    // piece therefore takes two entries and a read piece one, as incoming data is not listed. The
    // reference follows the live log and changes with clearTransfers.
    const std::vector<Bytes> &sent() const { return zentoc.transfers(); }

    // The probe is constructed from the board, so board has to stay declared before zentoc.
    EmulatedBoard board;
    EmulatedUsbHost usb;
    EmulatedBriselLegacyProbe zentoc;
    USBDevice device;
    ARMDConfig config;
    BriselFirmwareInfo info;
    ARMDRecord record{};
};

} // namespace

TEST_F(ZentocTest, OpenReadsTheFirmwareInformationSendsTheConfigurationAndCloseSwitchesTheIndicatorsOff)
{
    EXPECT_EQ(info.type, 2);
    EXPECT_EQ(info.major, 3);
    EXPECT_EQ(info.minor, 7);
    EXPECT_EQ(info.capabilities, 0x11);
    EXPECT_EQ(zentoc.configFlags(), 0x1240u);
    EXPECT_EQ(zentoc.indicator(0), 0) << "running off";
    EXPECT_EQ(zentoc.indicator(1), 1) << "connected and stopped on";
    int major = 0, minor = 0;
    EXPECT_STREQ(record.ARMD_getFirmwareVersion(&record, &major, &minor), "");
    EXPECT_EQ(major, 3);
    EXPECT_EQ(minor, 7);
    EXPECT_EQ(record.ARMD_getTargetVoltage(&record), -1);

    EXPECT_EQ(record.ARMD_close(&record), 1);
    EXPECT_EQ(record.link, nullptr);
    // Bytes 3 and 4 are the two indicators. The open sent byte 4 as 1; here both are zero.
    EXPECT_EQ(sent(), (std::vector<Bytes>{request(0x00, {{5, 0xFF}, {6, 0xFF}})}));
    EXPECT_EQ(zentoc.openHandles(), 0);
    zentoc.clearTransfers();
    EXPECT_EQ(record.ARMD_close(&record), 1);
    EXPECT_TRUE(sent().empty());
    // Comparing with a std::string compares the characters; two plain pointers would be compared
    // by address.
    EXPECT_EQ(record.ARMD_getFirmwareVersion(&record, &major, &minor), std::string());
    EXPECT_EQ(major, 3) << "the information outlives the connection";

    // A second open without an information record still reads it, for everyone.
    zentoc.setFirmwareInfo(4, 1, 0);
    // The open sends three requests in this order: 0x84 reads the information, 0x01 carries the
    // flags with the high byte first, and 0x00 sets the indicators. The answers then change from
    // 3.7 to 4.1, so they follow the latest open.
    ASSERT_EQ(record.ARMD_open(&record, &device, &config, nullptr), 1);
    EXPECT_EQ(sent(), (std::vector<Bytes>{request(0x84), request(0x01, {{6, 0x12}, {7, 0x40}}),
                                          request(0x00, {{4, 1}, {5, 0xFF}, {6, 0xFF}})}));
    EXPECT_STREQ(record.ARMD_getFirmwareVersion(&record, &major, &minor), "");
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 1);
}

TEST_F(ZentocTest, PinAndCoreOperationsSendOneRequestEach)
{
    // Bytes 3 to 8 of a pin request stand for one line each, and a line the operation does not
    // name carries 0xFF. For pins({{4, 0}}) byte 4 is 0 and the other five are 0xFF.
    const auto pins = [](std::map<int, uint8_t> lines) {
        std::map<int, uint8_t> fields;
        for (int at = 3; at <= 8; ++at)
            fields[at] = lines.count(at) ? lines[at] : 0xFF;
        return fields;
    };
    const uint32_t values[16] = {0x11111111, 0x22222222, 0x33333333, 0x44444444, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ARMDRecord *r = &record;
    struct Case {
        const char *name;
        std::function<void()> operation;
        std::vector<Bytes> requests;
    };
    // Eight header bytes leave 56 of the 64 for values, which is room for fourteen words. The
    // count in byte 4 still says 16, as the caller asked, and the mask in bytes 6 and 7 is sent
    // whole.
    std::map<int, uint8_t> fourteen = {{3, 0x02}, {4, 16}, {6, 0xFF}, {7, 0xFF}};
    for (int i = 0; i < 14; ++i)
        for (int b = 0; b < 4; ++b)
            fourteen[8 + 4 * i + b] = uint8_t(values[i] >> (24 - 8 * b));
    // Several arguments are larger than their field on purpose. TMS 7 is sent as 1, scan chain
    // 0x102 as 0x02 and ICE register 0x108 as 0x08, and a speed flag of 5 becomes 1. The clock
    // count has 16 bits, so 65537 clocks go as 65535 and then 2. An indicator value other than 0
    // or 1 sends nothing.
    const Case cases[] = {
        {"TMS", [&] { r->ARMD_setTMS(r, 7); }, {request(0x03, pins({{3, 1}}))}},
        {"TCK", [&] { r->ARMD_setTCK(r, 0); }, {request(0x03, pins({{4, 0}}))}},
        {"TDI", [&] { r->ARMD_setTDI(r, 1); }, {request(0x03, pins({{5, 1}}))}},
        {"SRST", [&] { r->ARMD_setSRST(r, 0); }, {request(0x03, pins({{7, 0}}))}},
        {"stopped", [&] { r->ARMD_setRunningLED(r, 0); }, {request(0x00, {{4, 1}, {5, 0xFF}, {6, 0xFF}})}},
        {"running", [&] { r->ARMD_setRunningLED(r, 1); }, {request(0x00, {{3, 1}, {5, 0xFF}, {6, 0xFF}})}},
        {"indicator value 2", [&] { r->ARMD_setRunningLED(r, 2); }, {}},
        {"one clock", [&] { r->ARMD_clockTCK(r); }, {request(0x05, {{2, 1}})}},
        {"300 clocks", [&] { r->ARMD_cycleTCK(r, 300); }, {request(0x05, {{1, 1}, {2, 0x2C}})}},
        {"65537 clocks", [&] { r->ARMD_cycleTCK(r, 65537); },
         {request(0x05, {{1, 0xFF}, {2, 0xFF}}), request(0x05, {{2, 2}})}},
        {"scan chain", [&] { r->ARMD_selectScanChain(r, 0x102); }, {request(0x06, {{3, 0x02}})}},
        {"instruction", [&] { r->ARMD_setIR(r, 0x0C); }, {request(0x07, {{3, 0x0C}})}},
        {"long instruction", [&] { r->ARMD_setIRLong(r, 0x7E); }, {request(0x1F, {{3, 0x7E}})}},
        {"ICE register", [&] { r->ARMD_writeICERegister(r, 0x108, 0x12345678); },
         {request(0x09, {{3, 0x08}, {4, 0x12}, {5, 0x34}, {6, 0x56}, {7, 0x78}})}},
        {"instruction on the bus", [&] { r->ARMD_scanInstruction(r, 0xE1A00000, 0x101); },
         {request(0x0B, {{3, 0x01}, {4, 0xE1}, {5, 0xA0}})}},
        {"system speed", [&] { r->ARMD_executeSystemSpeed(r, 0xE1A00000, 5); },
         {request(0x0C, {{3, 1}, {4, 0xE1}, {5, 0xA0}})}},
        {"data", [&] { r->ARMD_writeDataARM(r, 0xCAFEF00D); }, {request(0x0E, {{4, 0xCA}, {5, 0xFE}, {6, 0xF0}, {7, 0x0D}})}},
        {"core register", [&] { r->ARMD_writeCoreRegister(r, 3, 0x01020304); },
         {request(0x0F, {{3, 3}, {4, 1}, {5, 2}, {6, 3}, {7, 4}})}},
        {"four core registers", [&] { r->ARMD_writeCoreRegisters(r, 0, 0x000F, 4, values); },
         {request(0x11, {{4, 4}, {7, 0x0F}, {8, 0x11}, {9, 0x11}, {10, 0x11}, {11, 0x11}, {12, 0x22}, {13, 0x22},
                         {14, 0x22}, {15, 0x22}, {16, 0x33}, {17, 0x33}, {18, 0x33}, {19, 0x33}, {20, 0x44},
                         {21, 0x44}, {22, 0x44}, {23, 0x44}})}},
        {"at most fourteen values", [&] { r->ARMD_writeCoreRegisters(r, 2, 0xFFFF, 16, values); }, {request(0x11, fourteen)}},
        {"DCSR", [&] { r->ARMD_xscaleWriteDCSR(r, 1, 0x100, 0x80000001); },
         {request(0x20, {{3, 1}, {4, 0}, {8, 0x80}, {11, 0x01}})}},
    };
    // The cases run in order against one probe, so its state builds up, and the checks after the
    // loop see what the last writer left. The log is cleared per case, which makes an unexpected
    // extra request fail the comparison.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zentoc.clearTransfers();
        c.operation();
        EXPECT_EQ(sent(), c.requests);
    }
    EXPECT_TRUE(zentoc.systemReset()) << "SRST driven low";
    EXPECT_EQ(zentoc.scanChain(), 2u);
    EXPECT_EQ(zentoc.iceRegisters[8], 0x12345678u);
    // The single register write put 0x01020304 here first; the block loads that came later
    // replaced it.
    EXPECT_EQ(zentoc.coreRegisters[3], 0x44444444u) << "the last load of r0-r3";
    EXPECT_EQ(zentoc.coreRegisters[13], values[13]);
    EXPECT_EQ(zentoc.coreRegisters.count(14), 0u) << "values beyond fourteen are not sent";
    EXPECT_EQ(zentoc.dcsr.value, 0x80000001u);
    // The two entries come from the plain instruction on the bus and the system speed one, in the
    // order of the cases.
    ASSERT_EQ(zentoc.busInstructions().size(), 2u);
    EXPECT_TRUE(zentoc.busInstructions()[1].systemSpeed);
}

TEST_F(ZentocTest, QueriesReadTheirAnswerFromTheReply)
{
    ARMDRecord *r = &record;
    zentoc.iceRegisters[5] = 0xA5A5F00F;
    zentoc.coreData = {0x12345678};
    // The value names its register, so a reply taken from the wrong one is recognisable: r15 must
    // give 0x10F.
    for (unsigned reg = 0; reg < 16; ++reg)
        zentoc.coreRegisters[reg] = 0x100 + reg;
    EXPECT_EQ(r->ARMD_readICERegister(r, 5), 0xA5A5F00Fu);
    EXPECT_EQ(r->ARMD_readCoreRegister(r, 15), 0x10Fu);
    EXPECT_EQ(r->ARMD_readDataARM(r), 0x12345678u);
    EXPECT_EQ(sent(), (std::vector<Bytes>{request(0x0A, {{3, 5}}), request(0x10, {{3, 15}}), request(0x0D)}));

    uint32_t values[16] = {};
    zentoc.clearTransfers();
    // Mask 0x8005 selects r0, r2 and r15. Their values arrive packed in consecutive entries, not
    // at the register's index, and the fourth entry keeps its 0 because the count is 3.
    r->ARMD_readCoreRegisters(r, 1, 0x8005, 3, values);
    EXPECT_EQ(sent(), (std::vector<Bytes>{request(0x12, {{3, 1}, {4, 3}, {6, 0x80}, {7, 0x05}})}));
    EXPECT_EQ(std::vector<uint32_t>(values, values + 4), (std::vector<uint32_t>{0x100, 0x102, 0x10F, 0}));

    // TDO and RTCK come from bytes 3 and 4 of the sample reply.
    zentoc.clearTransfers();
    r->ARMD_setTCK(r, 1);
    EXPECT_EQ(r->ARMD_getRTCK(r), 1);
    // The request names the wanted line at the same position where the reply holds it: byte 4 for
    // RTCK, byte 3 for TDO. Setting TCK has logged a request as well, so the last entry is the one
    // compared.
    EXPECT_EQ(sent().back(), request(0x04, {{4, 1}}));
    r->ARMD_getTDO(r);
    EXPECT_EQ(sent().back(), request(0x04, {{3, 1}}));
}

TEST_F(ZentocTest, ScansReachTheBoardsTapThroughThePinsAndTheProbe)
{
    ARMDRecord *r = &record;
    // A JTAG reset selects the identification register in a TAP that has one, so the first scan
    // reads the IDCODE without loading an instruction.
    r->ARMD_resetTAP(r);
    r->ARMD_idleClock(r);
    uint8_t out[4] = {};
    r->ARMD_shiftInOut(r, 32, 1, nullptr, out, 0);
    EXPECT_EQ(ARMD_getBits(out, 0, 31), debugPortIdcode) << "the generic scan runs on the pin requests";
    // The same value again by the other path: the probe loads the instruction and then does the
    // 32-bit scan itself in the single request 0x08.
    r->ARMD_setIR(r, JtagDebugPortTap::IDCODE);
    EXPECT_EQ(r->ARMD_readDR32(r), debugPortIdcode);
    EXPECT_EQ(sent().back(), request(0x08));
}

TEST_F(ZentocTest, MemoryTransfersGoInPiecesWithWholePacketDataPhases)
{
    ARMDRecord *r = &record;
    const uint32_t at = 0x20000000;
    // One byte more than the largest piece of 16384, so the transfer has to split and its second
    // piece carries a single byte.
    Bytes bytes(16385);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7);
    r->ARMD_writeBytes(r, at, 16385, bytes.data());
    ASSERT_EQ(sent().size(), 4u);
    EXPECT_EQ(sent()[0], request(0x19, piece(16384, at)));
    EXPECT_EQ(sent()[1], Bytes(bytes.begin(), bytes.begin() + 16384));
    EXPECT_EQ(sent()[2], request(0x19, piece(1, at + 16384)));
    EXPECT_EQ(sent()[3].size(), 64u) << "one byte padded to a packet";
    EXPECT_EQ(sent()[3][0], bytes[16384]);
    Bytes back(16385);
    zentoc.clearTransfers();
    r->ARMD_readBytes(r, at, 16385, back.data());
    EXPECT_EQ(back, bytes);
    // The data of a read comes from the probe and is not in the log, so two pieces leave two
    // entries where the write left four.
    EXPECT_EQ(sent(), (std::vector<Bytes>{request(0x17, piece(16384, at)), request(0x17, piece(1, at + 16384))}));

    // Halfwords and words are big-endian on the wire and little-endian in the target.
    const uint16_t halves[3] = {0x1122, 0x3344, 0x5566};
    zentoc.clearTransfers();
    r->ARMD_writeHalfWords(r, 0x100, 3, halves);
    Bytes halfData = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    halfData.resize(64);
    EXPECT_EQ(sent(), (std::vector<Bytes>{request(0x1B, piece(3, 0x100)), halfData}));
    EXPECT_EQ(zentoc.memoryByte(0x100), 0x22);
    uint16_t halvesBack[3] = {};
    r->ARMD_readHalfWords(r, 0x100, 3, halvesBack);
    EXPECT_EQ(std::vector<uint16_t>(halvesBack, halvesBack + 3), std::vector<uint16_t>(halves, halves + 3));
    EXPECT_EQ(sent().back(), request(0x18, piece(3, 0x100)));

    // The request counts elements, not bytes: a full piece is 4096 words, again 16384 bytes, and
    // the one remaining word goes to 0x4000 + 16384 = 0x8000.
    std::vector<uint32_t> words(4097);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = uint32_t(0x01000000 * (i & 0xFF) + i);
    zentoc.clearTransfers();
    r->ARMD_writeWords(r, 0x4000, 4097, words.data());
    ASSERT_EQ(sent().size(), 4u);
    EXPECT_EQ(sent()[0], request(0x1A, piece(4096, 0x4000)));
    EXPECT_EQ(sent()[1], wireWords(std::vector<uint32_t>(words.begin(), words.begin() + 4096)));
    EXPECT_EQ(sent()[2], request(0x1A, piece(1, 0x4000 + 16384)));
    EXPECT_EQ(zentoc.memoryByte(0x4004), 0x01) << "word 1 stored least significant byte first";
    std::vector<uint32_t> wordsBack(4097);
    r->ARMD_readWords(r, 0x4000, 4097, wordsBack.data());
    EXPECT_EQ(wordsBack, words);
    EXPECT_EQ(sent().back(), request(0x16, piece(1, 0x4000 + 16384)));
}

TEST_F(ZentocTest, BlocksCarryWholeWordsMostSignificantByteFirst)
{
    ARMDRecord *r = &record;
    // Seven bytes hold one whole word; the last three are not sent. With the final argument 0 the
    // bytes are taken as little-endian, so 78 56 34 12 goes out as 12 34 56 78.
    const Bytes little = {0x78, 0x56, 0x34, 0x12, 0xEF, 0xBE, 0xAD};
    r->ARMD_writeBlock(r, 0x200, 7, little.data(), 0);
    EXPECT_EQ(sent(), (std::vector<Bytes>{request(0x13, piece(1, 0x200)), wireWords({0x12345678})}));
    EXPECT_EQ(zentoc.memoryByte(0x200), 0x78);
    zentoc.clearTransfers();
    r->ARMD_writeBlock(r, 0x300, 3, little.data(), 0);
    EXPECT_TRUE(sent().empty()) << "less than a word";
    r->ARMD_writeBlock(r, 0x300, 4, little.data(), 1);
    EXPECT_EQ(sent().back(), wireWords({0x78563412})) << "big-endian data goes unchanged";

    Bytes back(4);
    r->ARMD_readBlock(r, 0x200, 4, back.data(), 0);
    EXPECT_EQ(back, Bytes(little.begin(), little.begin() + 4));
    EXPECT_EQ(sent().back(), request(0x14, piece(1, 0x200)));
    // The flag applies to reading as well: with 1 the bytes are handed over in wire order, so the
    // same memory reads back reversed.
    r->ARMD_readBlock(r, 0x200, 4, back.data(), 1);
    EXPECT_EQ(back, (Bytes{0x12, 0x34, 0x56, 0x78}));

    zentoc.clearTransfers();
    // A length below one word compares nothing, sends nothing and answers 1.
    EXPECT_EQ(r->ARMD_verifyBlock(r, 0x200, 3, little.data(), 0), 1);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(r->ARMD_verifyBlock(r, 0x200, 4, little.data(), 0), 1);
    EXPECT_EQ(sent(), (std::vector<Bytes>{request(0x15, piece(1, 0x200)), wireWords({0x12345678})}));

    // A difference in the first piece ends the verify there.
    Bytes large(20000, 0);
    zentoc.clearTransfers();
    EXPECT_EQ(r->ARMD_verifyBlock(r, 0x200, 20000, large.data(), 0), 0);
    EXPECT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0], request(0x15, piece(4096, 0x200)));
}

TEST_F(ZentocTest, TheCommsChannelStopsAtThePieceTheTargetDidNotTakeOrDeliverWhole)
{
    ARMDRecord *r = &record;
    // 5000 words split into 4096 (0x1000) and 904 (0x0388). The channel has no address, so the
    // requests carry just the count in bytes 1 and 2.
    std::vector<uint32_t> words(5000);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = uint32_t(i * 3);
    EXPECT_EQ(r->ARMD_writeDCC(r, 5000, words.data()), 5000u);
    ASSERT_EQ(sent().size(), 4u);
    EXPECT_EQ(sent()[0], request(0x1C, {{1, 0x10}, {2, 0x00}}));
    EXPECT_EQ(sent()[2], request(0x1C, {{1, 0x03}, {2, 0x88}}));
    EXPECT_EQ(sent()[3], wireWords(std::vector<uint32_t>(words.begin() + 4096, words.end())));
    EXPECT_EQ(zentoc.toTarget.size(), 5000u);

    zentoc.toTarget.clear();
    // The target now takes 100 words of the first 4096. The result is the number taken, not the
    // number sent, and the shortfall ends the transfer.
    zentoc.channelRoom = 100;
    zentoc.clearTransfers();
    EXPECT_EQ(r->ARMD_xscaleWriteRX(r, 5000, words.data()), 100u);
    EXPECT_EQ(sent().size(), 2u) << "no second piece after a short one";
    EXPECT_EQ(sent()[0][0], 0x23);

    // Seven words are waiting and ten are asked for: the result is 7 and the entry behind the last
    // word keeps its 0.
    zentoc.fromTarget = {1, 2, 3, 4, 5, 6, 7};
    uint32_t in[10] = {};
    zentoc.clearTransfers();
    EXPECT_EQ(r->ARMD_readDCC(r, 10, in), 7u);
    EXPECT_EQ(std::vector<uint32_t>(in, in + 8), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(sent(), (std::vector<Bytes>{request(0x1E, {{2, 10}})}));
    zentoc.fromTarget = {9};
    EXPECT_EQ(r->ARMD_xscaleReadTX(r, 1, in), 1u);
    EXPECT_EQ(sent().back(), request(0x22, {{2, 1}}));

    zentoc.toTarget.clear();
    zentoc.clearTransfers();
    EXPECT_EQ(r->ARMD_writeDCCNoWait(r, 3, words.data()), 3u);
    EXPECT_EQ(sent(), (std::vector<Bytes>{request(0x1D, {{2, 3}}), wireWords({0, 3, 6})}));

    zentoc.clearTransfers();
    // Byte 3 marks the last piece. It is 0 while more follows and 1 at the end, so the 100 words
    // below, which fit in one piece, carry 1 straight away.
    r->ARMD_xscaleWriteRXStream(r, 5000, words.data());
    ASSERT_EQ(sent().size(), 4u);
    EXPECT_EQ(sent()[0], request(0x24, {{1, 0x10}, {3, 0}}));
    EXPECT_EQ(sent()[2], request(0x24, {{1, 0x03}, {2, 0x88}, {3, 1}}));
    zentoc.clearTransfers();
    r->ARMD_xscaleWriteRXStream(r, 100, words.data());
    EXPECT_EQ(sent()[0], request(0x24, {{2, 100}, {3, 1}}));
}

TEST_F(ZentocTest, CacheLinesGoSixtyFourAtATimeToTheSameAddress)
{
    ARMDRecord *r = &record;
    // A line is eight words, so 70 lines make one request of 64 lines and one of 6. Numbering the
    // words through shows where the second load starts: at 8 * 64 = 512.
    std::vector<uint32_t> lines(8 * 70);
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = uint32_t(i);
    r->ARMD_xscaleLoadICache(r, 0x8000, lines.data(), 70);
    ASSERT_EQ(sent().size(), 4u);
    // Byte 2 counts lines, not words. The address 0x8000 leaves just byte 6 non-zero and is the
    // same in both requests.
    EXPECT_EQ(sent()[0], request(0x21, {{2, 64}, {6, 0x80}}));
    EXPECT_EQ(sent()[1].size(), 64u * 32);
    EXPECT_EQ(sent()[2], request(0x21, {{2, 6}, {6, 0x80}}));
    EXPECT_EQ(sent()[3], wireWords(std::vector<uint32_t>(lines.begin() + 8 * 64, lines.end())));
    ASSERT_EQ(zentoc.cacheLoads().size(), 2u);
    EXPECT_EQ(zentoc.cacheLoads()[1].address, 0x8000u);
    EXPECT_EQ(zentoc.cacheLoads()[1].words.front(), 8u * 64);
}

TEST_F(ZentocTest, AReplyShorterThanItsFrameIsAnError)
{
    ARMDRecord *r = &record;
    // Set after the fixture's open, which still needed complete replies.
    zentoc.shortenReplies(10);
    const char *shortRead = "hardware error: target JTAG adapter data link read timed out";
    uint8_t bytes[64];
    uint32_t words[4];
    EXPECT_THAT([&] { r->ARMD_readDR32(r); }, failsWith(shortRead));
    EXPECT_THAT([&] { r->ARMD_getTDO(r); }, failsWith(shortRead));
    EXPECT_THAT([&] { r->ARMD_readBytes(r, 0, 64, bytes); }, failsWith(shortRead));
    EXPECT_THAT([&] { r->ARMD_readDCC(r, 4, words); }, failsWith(shortRead));
    EXPECT_THAT([&] { r->ARMD_verifyBlock(r, 0, 4, bytes, 0); }, failsWith(shortRead));
    // An operation that fails leaves the link open, unlike a failed open. Closing stays with the
    // caller, here the fixture's destructor.
    EXPECT_NE(record.link, nullptr) << "the link stays with the record";
}

TEST(ARMDBriselZentoc, AWriteThatFallsShortIsAnErrorAndCloseReleasesTheLinkAllTheSame)
{
    // A link that takes all but the last byte of every write.
    struct ShortWrites : HDataLink {
        // Reports one byte fewer than asked without an error of its own, so the caller has to
        // notice by comparing the counts.
        int write(const unsigned char *, int count) override { return count - 1; }
        int read(unsigned char *, int count) override { return count; }
    };
    ARMDRecord record{};
    ARMD_initBriselZentoc(&record);
    // The test keeps no other pointer to this link; giving it up is left to ARMD_close.
    record.link = new ShortWrites;
    const char *shortWrite = "hardware error: target JTAG adapter data link write timed out";
    EXPECT_THAT([&] { record.ARMD_setTDI(&record, 1); }, failsWith(shortWrite));
    uint8_t data[100] = {};
    // The request packet already falls short, so the operation fails before its data phase.
    EXPECT_THAT([&] { record.ARMD_writeBytes(&record, 0, 100, data); }, failsWith(shortWrite));
    // The link still shortens writes during the close, yet the close reports 1 and clears the
    // pointer.
    EXPECT_EQ(record.ARMD_close(&record), 1);
    EXPECT_EQ(record.link, nullptr);
}

TEST_F(ZentocTest, ALostProbeFailsTheOperationAndCloseStillReleasesTheLink)
{
    ARMDRecord *r = &record;
    zentoc.setPlugged(false);
    // A probe that is gone gives a different message from a write that merely falls short.
    EXPECT_THAT([&] { r->ARMD_setTMS(r, 1); }, failsWith("write operation failed"));
    EXPECT_NE(record.link, nullptr);
    EXPECT_EQ(r->ARMD_close(r), 1);
    EXPECT_EQ(record.link, nullptr);
    EXPECT_EQ(zentoc.openHandles(), 0);
}

TEST_F(ZentocTest, AFailedOpenLeavesNoLink)
{
    ARMDRecord *r = &record;
    // The fixture has already opened the record, so that connection is closed first and the handle
    // count below concerns the failed open alone.
    r->ARMD_close(r);
    zentoc.refusePacket(1);
    EXPECT_THAT([&] { r->ARMD_open(r, &device, &config, nullptr); }, failsWith("write operation failed"));
    EXPECT_EQ(record.link, nullptr);
    // The open fails while sending, when the USB device is already in use, so it has to give the
    // handle back as well as clear the link.
    EXPECT_EQ(zentoc.openHandles(), 0);
    // The device entry from the earlier listing is still passed in, but nothing is attached under
    // it any more, so the open stops before sending.
    usb.detach(zentoc);
    EXPECT_THAT([&] { r->ARMD_open(r, &device, &config, nullptr); }, failsWith("cannot find USB device"));
    EXPECT_EQ(record.link, nullptr);
}
