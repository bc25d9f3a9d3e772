// The emulated CMSIS-DAP probe in both USB forms, driven through the USB and HID host seams
// over an emulated board: negotiation, SWD and JTAG access to the debug port, the core and
// memory, the wire's faults as they show in transfer answers, queued commands, SWO, counters.
#include "CmsisDapSeamClient.h"
#include "EmulatedBoard.h"
#include "EmulatedCmsisDapBulk.h"
#include "EmulatedCmsisDapHid.h"
#include "EmulatedHidHost.h"
#include "EmulatedUsbHost.h"
#include "UsbDeviceHandle.h"

#include <gtest/gtest.h>

namespace {

// Bits of a DAP_Transfer request byte: bit 0 picks the access port over the debug port, bit 1 a
// read, bits 2 and 3 the register address, bit 4 a value match, and bit 5 a write of the match
// mask. They are combined with OR, so AP | Read | AC is 0x0F.
enum : uint8_t { DP = 0, AP = 1, Read = 2, A0 = 0x0, A4 = 0x4, A8 = 0x8, AC = 0xC, Match = 0x10, Mask = 0x20 };
constexpr uint32_t ramBase = 0x20000000;

// One register access of a transfer. The data goes on the wire for writes, mask writes and value
// matches; a plain read leaves it out.
struct Op {
    uint8_t request;
    uint32_t data = 0;
};

// The decoded reply: how many operations completed, the acknowledge of the last one, and the
// values of the plain reads. It stays all zero when the response is too short or belongs to
// another command.
struct TransferAnswer {
    uint8_t count = 0;
    uint8_t ack = 0;
    std::vector<uint32_t> words;
};

void put32(std::vector<uint8_t> &packet, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        packet.push_back(uint8_t(value >> (8 * i)));
}

uint32_t word(const std::vector<uint8_t> &bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

::testing::AssertionResult startsWith(const std::vector<uint8_t> &actual, const std::vector<uint8_t> &expected)
{
    // The size is checked first, since std::equal would otherwise read past a response shorter
    // than the expected bytes.
    if (actual.size() >= expected.size() && std::equal(expected.begin(), expected.end(), actual.begin()))
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "answered";
    // Prints at most four bytes beyond the expected ones, which keeps the padding of a HID report
    // out of the failure message.
    for (size_t i = 0; i < actual.size() && i < expected.size() + 4; ++i)
        failure << ' ' << std::hex << int(actual[i]);
    return failure;
}

struct ProbeForm {
    const char *name;
    bool bulk;
};

// Builds a board, attaches one probe form to the matching host and talks to it through the seam
// client. Exactly one of the two probe pointers is set, and the helpers use that to find the probe
// in use. Derived fixtures can pass other wiring.
class EmulatedCmsisDapTest : public ::testing::TestWithParam<ProbeForm>
{
protected:
    explicit EmulatedCmsisDapTest(const EmulatedBoard::Wiring &wiring = EmulatedBoard::Wiring())
        : board(EmulatedCortexM::model("cortex-m3"), wiring)
    {
        if (GetParam().bulk) {
            // The probe has to exist and be attached before the client is made, because the client
            // looks it up by its ids at once and throws if it is not there.
            bulkProbe = std::make_unique<EmulatedCmsisDapBulk>(board);
            usb.attach(*bulkProbe);
            client = CmsisDapSeamClient::overBulk(0x1209, 0xDA42, EmulatedCmsisDapBulk::CommandOut,
                                                  EmulatedCmsisDapBulk::ResponseIn);
        } else {
            hidProbe = std::make_unique<EmulatedCmsisDapHid>(board);
            hid.attach(*hidProbe);
            client = CmsisDapSeamClient::overHid(0x1209, 0xDA41);
        }
        // SWO bytes come straight from the emulated core; the size argument is ignored, so the
        // source hands over whatever takeSwo() returns.
        dap().setSwoSource([this](size_t) { return board.core().takeSwo(); });
    }

    EmulatedCmsisDap &dap() { return bulkProbe ? bulkProbe->dap() : hidProbe->dap(); }
    const EmulatedUsbCounters &usbCounters()
    {
        return bulkProbe ? bulkProbe->counters() : hidProbe->counters();
    }
    std::vector<uint8_t> exchange(const std::vector<uint8_t> &packet) { return client->exchange(packet); }
    // The response begins with the expected bytes; HID reports pad it to the report size.
    ::testing::AssertionResult answers(const std::vector<uint8_t> &packet, const std::vector<uint8_t> &expected)
    {
        return startsWith(exchange(packet), expected);
    }

    TransferAnswer transfer(const std::vector<Op> &ops, uint8_t index = 0)
    {
        // The header is the command, the device index and the operation count. The index picks a
        // device in a JTAG chain and stays 0 for SWD.
        std::vector<uint8_t> packet{0x05, index, uint8_t(ops.size())};
        for (const Op &op : ops) {
            packet.push_back(op.request);
            // A value match is a read that still carries data, the value to wait for. The five
            // operations of powerUp() all have data and take 3 + 5 * 5 = 28 bytes, while a single
            // plain read takes 4.
            if (!(op.request & Read) || (op.request & Match))
                put32(packet, op.data);
        }
        const std::vector<uint8_t> response = exchange(packet);
        TransferAnswer answer;
        if (response.size() < 3 || response[0] != 0x05)
            return answer;
        answer.count = response[1];
        answer.ack = response[2];
        size_t reads = 0;
        // Only completed plain reads return a word. Writes and value matches do not, so powerUp()
        // reports a count of 5 and no words; counting them would shift the data of later reads.
        for (size_t i = 0; i < answer.count; ++i)
            reads += (ops[i].request & (Read | Match)) == Read;
        // The length check stops at the last complete word, so a truncated response yields fewer
        // words instead of a read past its end.
        for (size_t i = 0; i < reads && 3 + 4 * i + 4 <= response.size(); ++i)
            answer.words.push_back(word(response, 3 + 4 * i));
        return answer;
    }

    void connectSwd()
    {
        // Port 1 asks for SWD, and the probe confirms by returning the port it selected.
        ASSERT_TRUE(answers({0x02, 0x01}, {0x02, 0x01}));
        const std::vector<uint8_t> high(7, 0xFF);
        // 56 clocks with the line high are a line reset, which needs at least 50. The first
        // precedes the switch sequence, the second puts the SWD side into its reset state.
        std::vector<uint8_t> sequence{0x12, 56};
        sequence.insert(sequence.end(), high.begin(), high.end());
        ASSERT_EQ(exchange(sequence)[1], 0x00);
        // The 16-bit JTAG-to-SWD select value 0xE79E is sent low byte first, as 0x9E, 0xE7.
        ASSERT_EQ(exchange({0x12, 16, 0x9E, 0xE7})[1], 0x00);
        ASSERT_EQ(exchange(sequence)[1], 0x00);
        // Eight low bits give the idle cycles between the line reset and the first request.
        ASSERT_EQ(exchange({0x12, 8, 0x00})[1], 0x00);
        // After a line reset the debug port answers nothing but a DPIDR read.
        ASSERT_EQ(transfer({{DP | Read | A0}}).ack, 1);
    }

    // Clears sticky errors, powers the debug domain up and waits for the acknowledges.
    void powerUp(uint8_t index = 0)
    {
        // ABORT takes 0x1E to clear the sticky flags, CTRL/STAT takes the two power-up requests,
        // and SELECT is set to bank 0. The mask and the match then make the probe poll CTRL/STAT
        // until both acknowledge bits, 0xA0000000, are set.
        TransferAnswer answer = transfer({{DP | A0, 0x1E}, {DP | A4, 0x50000000}, {DP | A8, 0},
                                          {DP | Mask, 0xA0000000}, {DP | Read | A4 | Match, 0xA0000000}},
                                         index);
        ASSERT_EQ(answer.ack, 1);
        // The mask write counts as an operation too, so a complete run gives 5.
        ASSERT_EQ(answer.count, 5);
    }

    EmulatedUsbHost usb;
    EmulatedHidHost hid;
    EmulatedBoard board;
    std::unique_ptr<EmulatedCmsisDapBulk> bulkProbe;
    std::unique_ptr<EmulatedCmsisDapHid> hidProbe;
    std::unique_ptr<CmsisDapSeamClient> client;
};

const ProbeForm probeForms[] = {{"HidV1", false}, {"BulkV2", true}};

std::string formName(const ::testing::TestParamInfo<ProbeForm> &info)
{
    return info.param.name;
}

} // namespace

TEST_P(EmulatedCmsisDapTest, NegotiatesPacketsAndDescribesItself)
{
    const EmulatedCmsisDap::Settings &settings = dap().settings();
    // Info id 0xFE answers one byte, the packet count, while 0xFF answers a 16-bit packet size,
    // low byte first.
    EXPECT_TRUE(answers({0x00, 0xFE}, {0x00, 1, settings.packetCount}));
    EXPECT_TRUE(answers({0x00, 0xFF}, {0x00, 2, uint8_t(settings.packetSize), uint8_t(settings.packetSize >> 8)}));
    const std::vector<uint8_t> capabilities = exchange({0x00, 0xF0});
    EXPECT_EQ(capabilities[2] & 0x13, 0x13);  // SWD, JTAG, atomic commands
    const std::vector<uint8_t> product = exchange({0x00, 0x02});
    // The length byte includes the terminating zero, so the text ends one before it: a length of 5
    // means four characters, at offsets 2 to 5.
    EXPECT_EQ(std::string(product.begin() + 2, product.begin() + 1 + product[1]), settings.product);
    EXPECT_TRUE(answers({0x00, 0x06}, {0x00, 0}));  // no target name
    // A command the probe does not know is answered by a single 0xFF instead of an echo of its
    // number.
    EXPECT_TRUE(answers({0x42}, {0xFF}));
    EXPECT_TRUE(answers({0x11, 0x00, 0x00, 0x00, 0x00}, {0x11, 0xFF}));  // 0 Hz
    // The clock is a 32-bit value, low byte first: 0x000F4240 is 1000000 Hz.
    EXPECT_TRUE(answers({0x11, 0x40, 0x42, 0x0F, 0x00}, {0x11, 0x00}));
}

TEST_P(EmulatedCmsisDapTest, ReadsTheDebugPortAndMovesMemoryBlocksOverSwd)
{
    connectSwd();
    EXPECT_EQ(transfer({{DP | Read | A4}}).ack, 1);
    TransferAnswer idr = transfer({{DP | Read | A0}});
    ASSERT_EQ(idr.ack, 1);
    EXPECT_EQ(idr.words, std::vector<uint32_t>{board.debugPort().identity().dpidr});
    powerUp();
    // SELECT 0xF0 picks register bank 15, so the read at offset 0xC reaches the AP's
    // identification register at 0xFC. Bank 0 is restored in the same transfer, since the CSW, TAR
    // and DRW accesses below depend on it.
    TransferAnswer ap = transfer({{DP | A8, 0xF0}, {AP | Read | AC}, {DP | A8, 0}});
    EXPECT_EQ(ap.words, std::vector<uint32_t>{board.core().description().apIdr});

    // Word size with auto-increment, TAR at RAM, eight words through DRW, then back.
    ASSERT_EQ(transfer({{AP | A0, 0x23000012}, {AP | A4, ramBase}}).ack, 1);
    // A block transfer has one request byte for all its words, after a 16-bit count. Its reply
    // repeats the count and adds the acknowledge, here 8, 0, 1.
    std::vector<uint8_t> block{0x06, 0, 8, 0, AP | AC};
    for (uint32_t i = 0; i < 8; ++i)
        put32(block, 0x11111111u * i + 0x01020304u);
    EXPECT_TRUE(answers(block, {0x06, 8, 0, 1}));
    // Reads the words from the board's memory directly, so that an error made alike in the probe's
    // write and read paths cannot cancel itself out.
    for (uint32_t i = 0; i < 8; ++i) {
        uint32_t value = 0;
        ASSERT_TRUE(board.core().memory().readWord(ramBase + 4 * i, value));
        EXPECT_EQ(value, 0x11111111u * i + 0x01020304u);
    }
    // Auto-increment has moved TAR on by 32 bytes, so it must be set back before the same words
    // can be read.
    ASSERT_EQ(transfer({{AP | A4, ramBase}}).ack, 1);
    const std::vector<uint8_t> back = exchange({0x06, 0, 8, 0, AP | Read | AC});
    ASSERT_GE(back.size(), 4u + 32u);
    EXPECT_EQ(back[3], 1);
    // The eighth word starts at 4 + 28 = 32, behind the 4-byte header, and should be 0x78797A7B.
    EXPECT_EQ(word(back, 4 + 28), 0x11111111u * 7 + 0x01020304u);
    EXPECT_GT(board.counters().swdTransactions, 0u);
}

TEST_P(EmulatedCmsisDapTest, HaltsTheCoreAndReadsItsProgramCounter)
{
    connectSwd();
    powerUp();
    const uint32_t dhcsr = 0xE000EDF0, dcrsr = 0xE000EDF4, dcrdr = 0xE000EDF8;
    // CSW 0x23000002 selects words without auto-increment, so TAR stays on DHCSR while the probe
    // reads it again and again. The write halts the core, and the match waits for the halted
    // status.
    TransferAnswer halt = transfer({{AP | A0, 0x23000002}, {AP | A4, dhcsr}, {AP | AC, 0xA05F0003},
                                    {AP | Mask, EmulatedCortexM::S_HALT},
                                    {AP | Read | AC | Match, EmulatedCortexM::S_HALT}});
    ASSERT_EQ(halt.ack, 1);
    EXPECT_TRUE(board.core().halted());
    // Writing 15 to DCRSR asks for the program counter. DCRDR holds it only after S_REGRDY is set,
    // which is why TAR visits DHCSR before it moves to DCRDR. The match returns no data, so the
    // answer has a single word.
    TransferAnswer pc = transfer({{AP | A4, dcrsr}, {AP | AC, 15}, {AP | A4, dhcsr},
                                  {AP | Mask, EmulatedCortexM::S_REGRDY},
                                  {AP | Read | AC | Match, EmulatedCortexM::S_REGRDY}, {AP | A4, dcrdr},
                                  {AP | Read | AC}});
    ASSERT_EQ(pc.ack, 1);
    EXPECT_EQ(pc.words, std::vector<uint32_t>{board.core().engine().registerFile.registerValue(15)});
    // A value match that never comes true stops the transfer and says so.
    TransferAnswer never = transfer({{AP | A4, dhcsr}, {AP | Mask, EmulatedCortexM::S_LOCKUP},
                                     {AP | Read | AC | Match, EmulatedCortexM::S_LOCKUP}});
    // The TAR write and the mask write completed and the match did not, hence 2. The acknowledge
    // 0x11 is OK (1) with the mismatch bit 0x10.
    EXPECT_EQ(never.count, 2);
    EXPECT_EQ(never.ack, 0x11);
}

TEST_P(EmulatedCmsisDapTest, WireFaultsShowInTheTransferAnswer)
{
    connectSwd();
    powerUp();
    // Points the AP at RAM beforehand, so that each DRW read below meets only the fault set just
    // before it.
    const TransferAnswer setUp = transfer({{DP | A8, 0}, {AP | A0, 0x23000002}, {AP | A4, ramBase}});
    ASSERT_EQ(setUp.ack, 1);

    board.faults.waitTransactions = 3;
    EXPECT_EQ(transfer({{AP | Read | AC}}).ack, 1) << "WAIT is retried as configured";
    board.faults.waitTransactions = 3;
    // All zeros in the transfer configuration mean no idle cycles and no retries, so the next WAIT
    // goes back to the host as acknowledge 2 instead of being absorbed.
    ASSERT_TRUE(answers({0x04, 0, 0, 0, 0, 0}, {0x04, 0}));
    TransferAnswer waited = transfer({{AP | Read | AC}});
    EXPECT_EQ(waited.ack, 2);
    EXPECT_EQ(waited.count, 0);
    // Drops the WAITs that the stopped transfer did not use up, which would otherwise hit the
    // FAULT case.
    board.faults.waitTransactions = 0;

    board.faults.faultTransactions = 1;
    // The second read gives the probe something to leave undone: a FAULT has to stop the transfer
    // before both are counted.
    TransferAnswer failed = transfer({{AP | Read | AC}, {AP | Read | AC}});
    EXPECT_EQ(failed.ack, 4);
    EXPECT_LT(failed.count, 2);
    // After a FAULT the sticky error blocks further AP accesses until ABORT clears it, so this has
    // to come before the next read.
    EXPECT_TRUE(answers({0x08, 0, 0x1E, 0, 0, 0}, {0x08, 0}));
    EXPECT_EQ(transfer({{AP | Read | AC}}).ack, 1) << "WriteABORT cleared the sticky error";

    board.faults.parityErrors = 1;
    // The target did acknowledge with OK (1), but the data parity was wrong, which adds the
    // protocol error bit 8 and gives 9.
    EXPECT_EQ(transfer({{DP | Read | A0}}).ack, 1 | 8);

    board.faults.disconnected = true;
    // With no target driving the line, the three acknowledge bits all read as one, which gives 7.
    EXPECT_EQ(transfer({{DP | Read | A0}}).ack, 7);
}

TEST_P(EmulatedCmsisDapTest, QueuedAndPipelinedPacketsCostOneRoundTrip)
{
    const uint8_t count = dap().settings().packetCount;
    // A copy, because usbCounters() returns a reference to counters that go on changing; the
    // differences below need the values from before.
    const EmulatedUsbCounters before = usbCounters();
    // 0x7E queues a packet's commands without running them yet, and its second byte is the number
    // of commands. The ordinary packet sent third releases the queue.
    EXPECT_TRUE(client->send({0x7E, 1, 0x00, 0xFE}));
    EXPECT_TRUE(client->send({0x7E, 2, 0x00, 0xFE, 0x01, 0x00, 0x01}));
    EXPECT_TRUE(client->send({0x00, 0xFE}));
    // A queued packet is answered as 0x7F with its command count and then the responses one after
    // another, in the order they were sent.
    EXPECT_TRUE(startsWith(client->receive(), {0x7F, 1, 0x00, 1, count}));
    EXPECT_TRUE(startsWith(client->receive(), {0x7F, 2, 0x00, 1, count, 0x01, 0x00}));
    EXPECT_TRUE(startsWith(client->receive(), {0x00, 1, count}));
    EXPECT_TRUE(client->receive().empty());
    // All three packets go out before the first read, so they share one round trip although they
    // are three transfers.
    EXPECT_EQ(usbCounters().roundTrips - before.roundTrips, 1u);
    EXPECT_EQ(usbCounters().transfersOut - before.transfersOut, 3u);

    // Beyond its packet count the probe takes no more until a response is read.
    for (unsigned i = 0; i < count; ++i)
        EXPECT_TRUE(client->send({0x00, 0xFE}));
    // The loop above leaves as many unread responses as the probe has packet buffers, so one more
    // packet is refused. Reading a single response frees a place for the send that follows.
    EXPECT_FALSE(client->send({0x00, 0xFE}));
    EXPECT_FALSE(client->receive().empty());
    EXPECT_TRUE(client->send({0x00, 0xFE}));
}

TEST_P(EmulatedCmsisDapTest, CapturesTheItmBytesAsSwo)
{
    connectSwd();
    powerUp();
    // Transport 1 makes the trace data wait for the 0x1C command. Mode 2 would be Manchester and
    // is turned down, so mode 1, UART, is the one in use.
    ASSERT_TRUE(answers({0x17, 1}, {0x17, 0}));
    ASSERT_TRUE(answers({0x18, 2}, {0x18, 0xFF})) << "no Manchester decoder";
    ASSERT_TRUE(answers({0x18, 1}, {0x18, 0}));
    // The baud rate 0x001E8480 is 2000000, low byte first; the probe answers with the rate it
    // really set, here the same.
    EXPECT_TRUE(answers({0x19, 0x80, 0x84, 0x1E, 0x00}, {0x19, 0x80, 0x84, 0x1E, 0x00}));
    ASSERT_TRUE(answers({0x1A, 1}, {0x1A, 0}));
    // The ITM unlocked and enabled with port 0, then one byte written to stimulus port 0.
    ASSERT_EQ(transfer({{DP | A8, 0}, {AP | A0, 0x23000002}, {AP | A4, 0xE000EDFC}, {AP | AC, 1u << 24},
                        {AP | A4, 0xE0000FB0}, {AP | AC, 0xC5ACCE55}, {AP | A4, 0xE0000E80}})
                  .ack,
              1);
    // Trace control and port 0 are enabled before the byte goes out, and CSW changes to byte size
    // so that the port gets one byte and not a word. The setup is split into packets of 38 and 33
    // bytes; as one it would take 68, more than a full-speed HID report's 64.
    ASSERT_EQ(transfer({{AP | AC, 0x00010001}, {AP | A4, 0xE0000E00}, {AP | AC, 1}, {AP | A0, 0x23000000},
                        {AP | A4, 0xE0000000}, {AP | AC, 'Q'}})
                  .ack,
              1);
    const std::vector<uint8_t> status = exchange({0x1B});
    ASSERT_GE(status.size(), 6u);
    EXPECT_EQ(status[1] & 1, 1) << "capture active";
    // The captured byte count is a 32-bit word behind the status byte, and the stimulus write
    // makes at least two bytes, header and payload.
    EXPECT_GE(word(status, 2), 2u);
    const std::vector<uint8_t> data = exchange({0x1C, 0x40, 0x00});
    ASSERT_GE(data.size(), 6u);
    // The reply has the status at 1 and a 16-bit length at 2, with the trace bytes from 4. Cutting
    // by that length leaves out HID padding.
    const std::vector<uint8_t> bytes(data.begin() + 4, data.begin() + 4 + (data[2] | data[3] << 8));
    // The ITM header 0x01 stands for stimulus port 0 with a one-byte payload.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x01, 'Q'}));
    EXPECT_TRUE(answers({0x1A, 0}, {0x1A, 0}));
}

INSTANTIATE_TEST_SUITE_P(Forms, EmulatedCmsisDapTest, ::testing::ValuesIn(probeForms), formName);

namespace {

// A type of its own lets this test be instantiated for the bulk form alone, while it keeps all the
// helpers of the base fixture.
class EmulatedCmsisDapStreamingTest : public EmulatedCmsisDapTest
{
};

} // namespace

// The bulk probe can stream SWO on its own endpoint instead of through DAP_SWO_Data.
TEST_P(EmulatedCmsisDapStreamingTest, StreamsSwoOnItsOwnEndpoint)
{
    connectSwd();
    powerUp();
    // Transport 2 sends the trace to the separate endpoint. It has to be chosen before capture
    // starts, as the last check of this test shows.
    ASSERT_TRUE(answers({0x17, 2}, {0x17, 0}));
    ASSERT_TRUE(answers({0x18, 1}, {0x18, 0}));
    ASSERT_TRUE(answers({0x19, 0x80, 0x84, 0x1E, 0x00}, {0x19, 0x80, 0x84, 0x1E, 0x00}));
    ASSERT_TRUE(answers({0x1A, 1}, {0x1A, 0}));
    ASSERT_EQ(transfer({{DP | A8, 0}, {AP | A0, 0x23000002}, {AP | A4, 0xE000EDFC}, {AP | AC, 1u << 24},
                        {AP | A4, 0xE0000FB0}, {AP | AC, 0xC5ACCE55}, {AP | A4, 0xE0000E80}, {AP | AC, 0x00010001},
                        {AP | A4, 0xE0000E00}, {AP | AC, 1}, {AP | A0, 0x23000000}, {AP | A4, 0xE0000000},
                        {AP | AC, 'T'}})
                  .ack,
              1);
    // The client only uses its command and response endpoints, so the stream is read through a
    // second handle on the same device.
    std::unique_ptr<UsbDeviceHandle> swo = UsbHost::current().devices().front()->open();
    std::vector<unsigned char> bytes(512);
    int count = 0;
    ASSERT_EQ(swo->bulkTransfer(EmulatedCmsisDapBulk::SwoIn, bytes.data(), 512, &count, 1000), UsbSuccess);
    bytes.resize(size_t(count));
    ASSERT_GE(bytes.size(), 2u);
    // Only the last two bytes are compared, so trace output that came before the stimulus byte
    // does no harm.
    EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 2, bytes.end()), (std::vector<unsigned char>{0x01, 'T'}));
    EXPECT_EQ(swo->bulkTransfer(EmulatedCmsisDapBulk::SwoIn, bytes.data(), 512, &count, 1000), UsbErrorTimeout)
        << "nothing more to stream";
    EXPECT_TRUE(answers({0x17, 1}, {0x17, 0xFF})) << "no transport change while capturing";
}

INSTANTIATE_TEST_SUITE_P(Forms, EmulatedCmsisDapStreamingTest, ::testing::Values(ProbeForm{"BulkV2", true}), formName);

namespace {

// Puts a device with a 5-bit instruction register before the core and one with 3 bits after it.
// The different lengths and identification codes make a mistake in the chain order visible.
EmulatedBoard::Wiring chainOfThree()
{
    EmulatedBoard::Wiring wiring;
    wiring.before = {{5, 0x11111111}};
    wiring.after = {{3, 0x22222223}};
    return wiring;
}

class EmulatedCmsisDapJtagTest : public EmulatedCmsisDapTest
{
protected:
    // The wiring must reach the base constructor, since the board is built there and the probe
    // connects to it at once.
    EmulatedCmsisDapJtagTest() : EmulatedCmsisDapTest(chainOfThree()) {}
};

} // namespace

// Device 0 is the one nearest TDO, as the probe shifts the chain: the device after the core.
TEST_P(EmulatedCmsisDapJtagTest, IdentifiesTheChainAndReachesTheDebugPortThroughIt)
{
    ASSERT_TRUE(answers({0x02, 0x02}, {0x02, 0x02}));
    // Test-Logic-Reset selects every IDCODE; in Shift-DR they come out nearest TDO first.
    const std::vector<uint8_t> scanned = exchange({0x14, 7, 0x45, 0x00, 0x01, 0x00, 0x41, 0x00, 0x02, 0x00,
                                                   0x80 | 32, 0, 0, 0, 0, 0x80 | 32, 0, 0, 0, 0, 0x80 | 32,
                                                   0, 0, 0, 0});
    // In the sequence above, a step's low six bits are its clocks, bit 6 is TMS and bit 7 captures
    // TDO: 0x45 is five clocks with TMS high, 0x80 | 32 captures 32 bits. Three captures of 4
    // bytes behind a 2-byte header make 14.
    ASSERT_GE(scanned.size(), 14u);
    EXPECT_EQ(word(scanned, 2), 0x22222223u);
    EXPECT_EQ(word(scanned, 6), board.chain().all()[1]->idcode());
    EXPECT_EQ(word(scanned, 10), 0x11111111u);

    // The instruction register lengths start nearest TDO: 3 for the device after the core, 4 for
    // the core, 5 for the one before it. The probe needs them to put the other devices in bypass.
    ASSERT_TRUE(answers({0x15, 3, 3, 4, 5}, {0x15, 0}));
    // Index 1 is the core; its code follows the status byte, at offset 2.
    const std::vector<uint8_t> idcode = exchange({0x16, 1});
    ASSERT_GE(idcode.size(), 6u);
    EXPECT_EQ(idcode[1], 0);
    EXPECT_EQ(word(idcode, 2), board.chain().all()[1]->idcode());
    EXPECT_TRUE(answers({0x16, 3}, {0x16, 0xFF})) << "no fourth device";
    // The same power-up as over SWD, now addressed to device 1. Index 0 would reach the neighbour,
    // which has no debug port described here.
    powerUp(1);
    TransferAnswer idr = transfer({{DP | Read | A0}}, 1);
    ASSERT_EQ(idr.ack, 1);
    EXPECT_EQ(idr.words, std::vector<uint32_t>{board.debugPort().identity().dpidr});
    // An index past the configured chain gives acknowledge 7, the same answer as a target that
    // does not respond.
    EXPECT_EQ(transfer({{DP | Read | A0}}, 3).ack, 7) << "no fourth device";
    EXPECT_GT(board.counters().jtagScans, 0u);
}

INSTANTIATE_TEST_SUITE_P(Forms, EmulatedCmsisDapJtagTest, ::testing::ValuesIn(probeForms), formName);
