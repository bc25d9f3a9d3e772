// The CMSIS-DAP command layer over the emulated probe in both USB forms: negotiation and its
// refusals, SWD and JTAG connection, debug-port and memory access, blocks across the 1 KB
// boundary, Cortex-M core registers with halt and step, faults and the USB device lists.
#include "ARMDCmsisDap.h"
#include "ARMDDebugPortSteps.h"
#include "CmsisDapForms.h"
#include "EmulatedBoard.h"
#include "EmulatedCmsisDapBulk.h"
#include "EmulatedCmsisDapHid.h"
#include "EmulatedHidHost.h"
#include "EmulatedUsbHost.h"
#include "HException.h"
#include "USBDeviceList.h"
#include "HDataLink.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr uint32_t ram = 0x20000000;
constexpr uint32_t DHCSR = 0xE000EDF0;

using CmsisDapForms::Form;
using CmsisDapForms::chain;

// An emulated board with one probe, in bulk or HID form, and a command-layer record initialised
// over it but not opened. Tests open the record themselves or call connect. The settings argument
// counts only when useDefaults is false.
struct CmsisDapFixture {
    explicit CmsisDapFixture(bool bulk, EmulatedCmsisDap::Settings settings = {}, bool useDefaults = true,
                             const EmulatedBoard::Wiring &wiring = chain())
        : board(EmulatedCortexM::model("cortex-m3"), wiring)
    {
        if (bulk) {
            bulkProbe = std::make_unique<EmulatedCmsisDapBulk>(
                board, useDefaults ? EmulatedCmsisDapBulk::defaultSettings() : settings);
            usb.attach(*bulkProbe);
        } else {
            hidProbe = std::make_unique<EmulatedCmsisDapHid>(
                board, useDefaults ? EmulatedCmsisDapHid::defaultSettings() : settings);
            hid.attach(*hidProbe);
        }
        // The source captures this, which stays valid because the fixture can be neither copied
        // nor moved.
        dap().setSwoSource([this](size_t) { return board.core().takeSwo(); });
        if (bulk) {
            USBDeviceList found = USBDeviceList::enumerateDevices(USBDevice::Ordinary, 0x1209, 0xDA42);
            // The record is built on the first match, so the emulated host must show exactly one
            // device with these ids.
            EXPECT_EQ(found.size(), 1u);
            device = found.at(0);
            int interface, out, in;
            findCMSISDAPInterface(device.configurations(), interface, out, in);
            ARMD_initCMSISDAPBulk(&record, device, interface, uint8_t(out), uint8_t(in));
        } else {
            device.vendorId = 0x1209;
            device.productId = 0xDA41;
            device.product = "Quenmark CMSIS-DAP";
            ARMD_initCMSISDAPHID(&record, device);
        }
    }
    // Some tests never open the record, so the close must also cope with one that is only
    // initialised. It runs before the members are destroyed, while the probe still exists.
    ~CmsisDapFixture() { record.ARMD_close(&record); }

    EmulatedCmsisDap &dap() { return bulkProbe ? bulkProbe->dap() : hidProbe->dap(); }
    const EmulatedUsbCounters &counters() { return bulkProbe ? bulkProbe->counters() : hidProbe->counters(); }
    // A command that was never sent has no entry in the map and counts as 0. Counts run from the
    // fixture's construction, so tests sample before and after a step and compare.
    uint64_t sent(uint8_t command) { return dap().commandCounts().count(command) ? dap().commandCounts().at(command) : 0; }

    // Opens in SWD or on the chain's JTAG, resets the port, powers up and selects AP 0.
    void connect(bool swd)
    {
        // The chain figures are filled in for both wires. With one device before the debug port,
        // JTAG ends up with device index 1, while SWD uses index 0.
        ARMDConfig config;
        config.configFlags = swd ? uint32_t(ARMDConfigSWD) : 0u;
        config.irPre = 7;
        config.drPre = 1;
        config.irPost = 5;
        config.drPost = 1;
        ASSERT_EQ(record.ARMD_open(&record, nullptr, &config, nullptr), 1);
        // The switch sequence belongs to SWD alone and must come after the open and before the
        // first debug-port access.
        if (swd) {
            ASSERT_EQ(record.ARMD_switchJTAGSWD(&record, 1), 1);
        }
        ASSERT_NO_FATAL_FAILURE(powerUpAndSelectFirstAP(record));
    }
    // The cast holds because the CMSIS-DAP init functions set this record up; a record of another
    // adapter would not carry this state.
    ARMDCmsisDapState &state() { return *static_cast<ARMDCmsisDapState *>(record.adapter); }
    // Reads the simulated memory directly, past the probe and the layer, so a fault shared by the
    // layer's write and read paths cannot hide.
    uint32_t memoryWord(uint32_t address)
    {
        uint32_t value = 0;
        board.core().memory().readWord(address, value);
        return value;
    }

    // Both probes are built on this board, so it is declared before them and outlives them.
    EmulatedBoard board;
    EmulatedUsbHost usb;
    EmulatedHidHost hid;
    std::unique_ptr<EmulatedCmsisDapBulk> bulkProbe;
    std::unique_ptr<EmulatedCmsisDapHid> hidProbe;
    USBDevice device;
    ARMDRecord record{};
};

class ARMDCmsisDapTest : public ::testing::TestWithParam<Form>
{
protected:
    CmsisDapFixture probe{GetParam().bulk};
};

TEST_P(ARMDCmsisDapTest, ConnectsAndReadsTheDebugPort)
{
    probe.connect(GetParam().swd);
    EXPECT_EQ(bool(probe.record.configFlags & ARMDConfigSWD), GetParam().swd);
    // The same core gives a different id on each wire, which shows that the port was really
    // reached over the wire asked for.
    EXPECT_EQ(probe.state().dapIDCODE, GetParam().swd ? 0x2BA01477u : 0x4BA00477u);
    EXPECT_EQ(probe.state().dapIndex, GetParam().swd ? 0 : 1);
    // Five bytes of each packet go to the block request's header. A 64-byte packet leaves 59
    // bytes, or 14 whole words; a 512-byte one leaves 507, or 126 words.
    EXPECT_EQ(probe.state().dapWordsPerPacket, (probe.state().dapPacketSize - 5) / 4);
    EXPECT_EQ(ARMD_cmsisDapInfoString(&probe.record, 0x02), "Quenmark CMSIS-DAP");
    // A configure keeps the interface chosen at open whatever the new flags say.
    ARMDConfig other;
    // The flags ask for the opposite wire on purpose.
    other.configFlags = GetParam().swd ? 0u : uint32_t(ARMDConfigSWD);
    other.drPre = 1;
    other.irPre = 7;
    other.drPost = 1;
    other.irPost = 5;
    const uint64_t configures = probe.sent(0x15);
    EXPECT_EQ(probe.record.ARMD_configure(&probe.record, &other, 1), 0);
    EXPECT_EQ(bool(probe.record.configFlags & ARMDConfigSWD), GetParam().swd);
    // Only JTAG has a chain to describe, so the configure command goes out once there and not at
    // all over SWD.
    EXPECT_EQ(probe.sent(0x15), configures + (GetParam().swd ? 0 : 1));
}

TEST_P(ARMDCmsisDapTest, MovesMemoryInEveryItemSizeAcrossTheKilobyteBoundary)
{
    probe.connect(GetParam().swd);
    std::vector<uint32_t> words(3000);
    // The multiplier is odd, so no two of the 3000 words are equal and a repeated, skipped or
    // shifted block shows up in the comparison.
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = uint32_t(i * 0x01010101u + 0x89ABCDEF);
    // The address is ram + 0x3FC. The 12000 bytes run up to ram + 0x32DC and cross twelve 1 KB
    // boundaries, at each of which the address has to be written again, since the port's increment
    // is only guaranteed within 1 KB.
    const uint32_t base = ram + 0x400 - 4;  // one word before the boundary, then blocks
    ASSERT_EQ(probe.record.ARMD_apWriteWords(&probe.record, base, unsigned(words.size()), words.data()), 3000);
    // First and last word are checked in the simulator itself, before the layer's own read is
    // relied on.
    EXPECT_EQ(probe.memoryWord(base), words[0]);
    EXPECT_EQ(probe.memoryWord(base + 4 * 2999), words[2999]);
    std::vector<uint32_t> back(words.size());
    ASSERT_EQ(probe.record.ARMD_apReadWords(&probe.record, base, unsigned(back.size()), back.data()), 3000);
    EXPECT_EQ(back, words);
    EXPECT_EQ(probe.record.ARMD_apVerifyWords(&probe.record, base, 3000, words.data()), 1);
    // One flipped bit in the middle of the expected data must be enough to fail the verify; the
    // memory is unchanged.
    words[1500] ^= 1;
    EXPECT_EQ(probe.record.ARMD_apVerifyWords(&probe.record, base, 3000, words.data()), 0);

    const uint8_t bytes[7] = {1, 2, 3, 4, 5, 6, 7};
    // Bytes 1 to 3 land at 0x3FD to 0x3FF and bytes 4 to 7 fill the word at 0x400, which reads
    // 0x07060504 in little-endian order.
    ASSERT_EQ(probe.record.ARMD_apWriteBytes(&probe.record, ram + 0x3FD, 7, bytes), 7);
    uint8_t bytesBack[7] = {};
    ASSERT_EQ(probe.record.ARMD_apReadBytes(&probe.record, ram + 0x3FD, 7, bytesBack), 7);
    EXPECT_EQ(std::vector<uint8_t>(bytesBack, bytesBack + 7), std::vector<uint8_t>(bytes, bytes + 7));
    EXPECT_EQ(probe.memoryWord(ram + 0x400), 0x07060504u);
    const uint16_t halves[5] = {0x1111, 0x2222, 0x3333, 0x4444, 0x5555};
    // Three halfwords lie below the boundary, at 0x3FA, 0x3FC and 0x3FE, and two above it.
    ASSERT_EQ(probe.record.ARMD_apWriteHalfWords(&probe.record, ram + 0x3FA, 5, halves), 5);
    uint16_t halvesBack[5] = {};
    ASSERT_EQ(probe.record.ARMD_apReadHalfWords(&probe.record, ram + 0x3FA, 5, halvesBack), 5);
    EXPECT_EQ(std::vector<uint16_t>(halvesBack, halvesBack + 5), std::vector<uint16_t>(halves, halves + 5));
    // The write begins in the upper half of the word at 0x3F8. The lower half is outside the
    // write, so it is taken as found and only the upper half is tested.
    EXPECT_EQ(probe.memoryWord(ram + 0x3F8), 0x11110000u | (probe.memoryWord(ram + 0x3F8) & 0xFFFF));
}

TEST_P(ARMDCmsisDapTest, HaltsStepsAndMovesCoreRegisters)
{
    probe.connect(GetParam().swd);
    // A loop of two Thumb NOPs and a branch back.
    const uint16_t loop[4] = {0xBF00, 0xBF00, 0xE7FC, 0xBF00};
    // The branch sits at ram + 4 and goes back to ram, so a core that runs on stays inside these
    // halfwords.
    ASSERT_EQ(probe.record.ARMD_apWriteHalfWords(&probe.record, ram, 4, loop), 4);
    const uint32_t halt = 0xA05F0003;
    ASSERT_EQ(probe.record.ARMD_apWriteWords(&probe.record, DHCSR, 1, &halt), 1);
    // Core registers can be transferred only while the core is halted, so the rest of the test
    // hangs on this.
    ASSERT_TRUE(probe.board.core().halted());

    uint32_t regs[20] = {};
    ASSERT_EQ(probe.record.ARMD_cmReadRegisters(&probe.record, regs), 1);
    auto &file = probe.board.core().engine().registerFile;
    EXPECT_EQ(regs[13], file.registerValue(13));
    regs[0] = 0x12345678;
    regs[15] = ram;
    // A Cortex-M core executes Thumb code only; with this bit clear the step would fault instead
    // of running the NOP.
    regs[16] |= 0x01000000;  // Thumb
    const uint64_t transfers = probe.sent(0x05);
    // The last argument 1 restarts the core for a single step; 0 lets it run. Changed registers go
    // out before the restart.
    ASSERT_EQ(probe.record.ARMD_cmRestoreRegisters(&probe.record, regs, 1), 1);
    EXPECT_EQ(probe.board.core().engine().registerFile.registerValue(0), 0x12345678u);
    // Stepped one instruction from the new PC and halted again.
    probe.board.core().advance(10);
    // The emulated core moves only when it is advanced, so the step needs that time before the
    // halt can be seen.
    ASSERT_TRUE(probe.board.core().halted());
    uint32_t after[20] = {};
    ASSERT_EQ(probe.record.ARMD_cmReadRegisters(&probe.record, after), 1);
    // A Thumb NOP is two bytes long, so one step takes the PC from ram to ram + 2. A core that ran
    // on or did not move gives another value.
    EXPECT_EQ(after[15], ram + 2);
    EXPECT_EQ(after[0], 0x12345678u);
    EXPECT_GT(probe.sent(0x05), transfers);

    // Unchanged registers after a read: only the DHCSR write goes out (and, on JTAG, the
    // sticky-error check's CTRL/STAT read).
    const uint64_t before = probe.sent(0x05);
    // The values passed are exactly those just read, so the register cache has nothing to write
    // back. This needs the successful read above; a changed entry would add register packets.
    ASSERT_EQ(probe.record.ARMD_cmRestoreRegisters(&probe.record, after, 1), 1);
    EXPECT_EQ(probe.sent(0x05), before + (GetParam().swd ? 1 : 2));
}

// A bulk bracket changes nothing on this probe: every call is answered by its own exchange.
TEST_P(ARMDCmsisDapTest, CallsInABulkBracketAreAnsweredWhenTheyReturn)
{
    probe.connect(GetParam().swd);
    const uint32_t halt = 0xA05F0003, marker = 0xC0FFEE00;
    ARMDRecord &r = probe.record;
    ASSERT_EQ(r.ARMD_apWriteWords(&r, ram, 1, &marker), 1);
    uint32_t dhcsr = 0, word = 0, regs[20] = {};
    r.ARMD_beginBulk(&r);
    // The count is sampled again before each call, so that each comparison speaks for one call and
    // not for an earlier one.
    uint64_t transfers = probe.sent(0x05);
    ASSERT_EQ(r.ARMD_apWriteWords(&r, DHCSR, 1, &halt), 1);
    EXPECT_GT(probe.sent(0x05), transfers) << "the write went out before the call returned";
    EXPECT_TRUE(probe.board.core().halted());
    transfers = probe.sent(0x05);
    ASSERT_EQ(r.ARMD_apReadWords(&r, DHCSR, 1, &dhcsr), 1);
    EXPECT_GT(probe.sent(0x05), transfers);
    // dhcsr starts at 0, so a set bit can only have come from the probe's answer.
    EXPECT_TRUE(dhcsr & 0x00020000u) << "the value is there when the call returns";
    ASSERT_EQ(r.ARMD_cmReadRegisters(&r, regs), 1);
    EXPECT_EQ(regs[13], probe.board.core().engine().registerFile.registerValue(13));
    ASSERT_EQ(r.ARMD_apReadWords(&r, ram, 1, &word), 1);
    EXPECT_EQ(word, marker);
    r.ARMD_endBulk(&r);

    // A bus fault fails its own call, and the sticky error is cleared for the next.
    probe.board.faults.faultTransactions = 1;
    // The single injected fault is used up by the first read. The second read has the same address
    // and no clearing call between, so it succeeds only if the layer cleaned up by itself.
    r.ARMD_beginBulk(&r);
    EXPECT_NE(r.ARMD_apReadWords(&r, ram, 1, &word), 1);
    uint32_t again = 0;
    EXPECT_EQ(r.ARMD_apReadWords(&r, ram, 1, &again), 1);
    r.ARMD_endBulk(&r);
    // again started at 0, so the marker proves that this read fetched real data.
    EXPECT_EQ(again, marker);
}

TEST_P(ARMDCmsisDapTest, ABusFaultInABlockClearsTheStickyErrorAndKeepsTheLinkInStep)
{
    probe.connect(GetParam().swd);
    std::vector<uint32_t> back(600);
    // A good read of the same range comes first, so the failure below can be put down to the
    // injected fault.
    ASSERT_EQ(probe.record.ARMD_apReadWords(&probe.record, ram, 600, back.data()), 600);
    probe.board.faults.faultTransactions = 1;
    // A bus fault gives -1, not the number of words moved before it.
    EXPECT_EQ(probe.record.ARMD_apReadWords(&probe.record, ram, unsigned(back.size()), back.data()), -1);
    if (GetParam().swd) {
        // The count covers the whole session, so it also shows that connecting sent no abort.
        EXPECT_EQ(probe.sent(0x08), 1u) << "DAP_WriteABORT clears the sticky flags";
    }
    uint32_t ctrl = 0;
    // With AP access off, address 4 means the debug port's CTRL/STAT register. An answer left over
    // from the failed block would be taken for this one.
    probe.record.ARMD_selectAPAccess(&probe.record, 0);
    ASSERT_EQ(probe.record.ARMD_readDPAP(&probe.record, 4, 1, &ctrl), 1) << "no answer left unread";
    EXPECT_EQ(ctrl & 0x20u, 0u);
    // Memory transfers need AP access back on; the full-length read then shows that the link is
    // usable again.
    probe.record.ARMD_selectAPAccess(&probe.record, 1);
    EXPECT_EQ(probe.record.ARMD_apReadWords(&probe.record, ram, 600, back.data()), 600);
}

INSTANTIATE_TEST_SUITE_P(Forms, ARMDCmsisDapTest,
                         CmsisDapForms::all(), CmsisDapForms::name);

TEST(ARMDCmsisDapOpen, KeepsASmallerPresetPacketCountAndLimitsALargerOne)
{
    // The emulated probe reports 8 packets. A preset of 0 means none and gives 8, 4 is kept, and
    // 16 is cut to 8. The preset has to be set before the open, where the negotiation takes place.
    for (int preset : {0, 4, 16}) {
        CmsisDapFixture probe(true);
        ARMD_cmsisDapSetPacketCount(&probe.record, preset);
        ARMDConfig config;
        config.configFlags = ARMDConfigSWD;
        ASSERT_EQ(probe.record.ARMD_open(&probe.record, nullptr, &config, nullptr), 1);
        EXPECT_EQ(ARMD_cmsisDapPacketCount(&probe.record), preset == 4 ? 4 : 8) << preset;
        EXPECT_EQ(ARMD_cmsisDapPacketSize(&probe.record), 512);
    }
}

TEST(ARMDCmsisDapOpen, ARequestForSwdOnAJtagOnlyProbeFallsBackToJtag)
{
    EmulatedCmsisDap::Settings settings = EmulatedCmsisDapBulk::defaultSettings();
    settings.swd = false;
    // The final false makes the fixture use these settings; otherwise the defaults, with SWD
    // present, would replace them.
    CmsisDapFixture probe(true, settings, false);
    ARMDConfig config;
    config.configFlags = ARMDConfigSWD;
    ASSERT_EQ(probe.record.ARMD_open(&probe.record, nullptr, &config, nullptr), 1);
    // The record's flag must follow the wire actually obtained, as later calls read it to choose
    // between SWD and JTAG.
    EXPECT_EQ(probe.record.configFlags & ARMDConfigSWD, 0u);
}

// A link whose answers the test scripts: it keeps every request and answers DAP_Info for the
// packet count and size with the values set, everything else from the queue of answers.
class ScriptedDapLink : public HDataLink
{
public:
    // Takes one queued answer per request at the time of writing, so answers must be queued in the
    // order the requests go out. DAP_Info count and size queries do not use the queue. With the
    // queue empty nothing becomes pending, which the reader sees as a missing answer.
    int write(const unsigned char *buffer, int count) override
    {
        requests.emplace_back(buffer, buffer + count);
        order.push_back(buffer[0]);
        if (count >= 2 && buffer[0] == 0x00 && buffer[1] == 0xFE)
            pending.push_back({0x00, 0x01, packetCount});
        else if (count >= 2 && buffer[0] == 0x00 && buffer[1] == 0xFF)
            pending.push_back({0x00, 0x02, uint8_t(packetSize), uint8_t(packetSize >> 8)});
        else if (!answers.empty()) {
            pending.push_back(answers.front());
            answers.erase(answers.begin());
        }
        return count;
    }
    int read(unsigned char *buffer, int count) override
    {
        order.push_back('r');
        // Zero bytes stand for a probe that did not answer. The tests for missing answers rely on
        // this.
        if (pending.empty())
            return 0;
        std::vector<uint8_t> answer = pending.front();
        pending.erase(pending.begin());
        // An answer longer than the caller's buffer is cut and its rest dropped, so each read uses
        // up exactly one answer.
        const int n = std::min(count, int(answer.size()));
        std::copy(answer.begin(), answer.begin() + n, buffer);
        return n;
    }

    // Both values are read during the open, so a test has to change them before it calls open.
    uint8_t packetCount = 4;
    uint16_t packetSize = 64;
    std::vector<std::vector<uint8_t>> answers, pending, requests;
    // Each request's command byte as it was written, and 'r' for each answer read.
    std::string order;
};

// A CMSIS-DAP record over the scripted link.
struct ScriptedProbe {
    // The record is first initialised as a normal HID one, which needs an emulated probe to find.
    // Its link is then deleted and replaced, so all later traffic goes to the script and the
    // emulated probe sees none of it.
    ScriptedProbe()
    {
        hid.attach(probe);
        USBDevice device;
        device.vendorId = 0x1209;
        device.productId = 0xDA41;
        device.product = "Tiny";
        device.serial = "QM000001";
        ARMD_initCMSISDAPHID(&record, device);
        delete record.link;
        record.link = link = new ScriptedDapLink();
    }
    ~ScriptedProbe() { record.ARMD_close(&record); }
    // Opens in SWD with a connect answer for SWD.
    void open(uint32_t flags = ARMDConfigSWD)
    {
        // Three answers for the open: the connect, with 1 for SWD or 2 for JTAG, then the transfer
        // configuration and the status LED. The packet count and size queries are answered by the
        // link itself.
        link->answers = {{0x02, uint8_t(flags & ARMDConfigSWD ? 1 : 2)}, {0x04, 0}, {0x01, 0}};
        ARMDConfig config;
        config.configFlags = flags;
        ASSERT_EQ(record.ARMD_open(&record, nullptr, &config, nullptr), 1);
        // Memory calls expect AP access to be on. A test that touches the debug port has to turn
        // it off first.
        record.ARMD_selectAPAccess(&record, 1);
        // The open's own traffic is dropped, so requests[0] in a test is the first request of the
        // call under test.
        link->requests.clear();
        link->order.clear();
    }
    ARMDCmsisDapState &state() { return *static_cast<ARMDCmsisDapState *>(record.adapter); }

    EmulatedBoard board{EmulatedCortexM::model("cortex-m3"), chain()};
    EmulatedCmsisDapHid probe{board};
    EmulatedHidHost hid;
    ARMDRecord record{};
    ScriptedDapLink *link = nullptr;
};

TEST(ARMDCmsisDapOpen, RefusesAProbeWithoutRoomForABlockNamingIt)
{
    struct Case { uint8_t count; uint16_t size; const char *says; };
    // A size of 8 leaves (8 - 5) / 4 = 0 words for a block, so no block could ever move; a count
    // of 0 leaves no packet to send.
    for (const Case &c : {Case{0, 64, "reports a packet count of 0"}, Case{1, 8, "reports a packet size of 8 bytes"}}) {
        ScriptedProbe probe;
        probe.link->packetCount = c.count;
        probe.link->packetSize = c.size;
        ARMDConfig config;
        try {
            probe.record.ARMD_open(&probe.record, nullptr, &config, nullptr);
            ADD_FAILURE() << "opened a probe that " << c.says;
        } catch (const HException &e) {
            // The message must give both the reason and the probe's product and serial, so a user
            // with several probes knows which one was refused.
            EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
            EXPECT_NE(e.message.find("\"Tiny\" (serial QM000001)"), std::string::npos) << e.message;
        }
    }
    // The lower limit itself is accepted: one packet of 9 bytes has room for (9 - 5) / 4 = 1 word.
    ScriptedProbe smallest;
    smallest.link->packetCount = 1;
    smallest.link->packetSize = 9;
    smallest.open();
    EXPECT_EQ(ARMD_cmsisDapPacketCount(&smallest.record), 1);
}

TEST(ARMDCmsisDapScripted, SendsTheChainConfigurationAndPipelinesBlocks)
{
    ScriptedProbe probe;
    probe.open(0);
    ARMDConfig config;
    config.drPre = 1;
    config.irPre = 5;
    probe.link->answers = {{0x15, 0}};
    probe.record.ARMD_configure(&probe.record, &config, 1);
    ASSERT_EQ(probe.link->requests.size(), 1u);
    // After the command come the number of devices, 2, and their instruction register lengths in
    // chain order: 5 bits for the device before, then 4 for the debug port itself.
    EXPECT_EQ(probe.link->requests[0], (std::vector<uint8_t>{0x15, 0x02, 0x05, 0x04}));
    EXPECT_EQ(probe.state().dapIndex, 1);

    // SWD now: a 3-word read 4 bytes below the boundary is one transfer, then a 2-word block.
    ScriptedProbe swd;
    swd.open();
    swd.record.cachedCSW = 0x23000012;  // words, incrementing: no CSW write
    // The first answer reports two transfers, the address write and the one data word. The second
    // acknowledges the new address at the boundary, and the third carries the two-word block.
    swd.link->answers = {{0x05, 2, 1, 0x11, 0, 0, 0}, {0x05, 1, 1}, {0x06, 2, 0, 1, 0x22, 0, 0, 0, 0x33, 0, 0, 0}};
    uint32_t words[3] = {};
    ASSERT_EQ(swd.record.ARMD_apReadWords(&swd.record, ram + 0x3FC, 3, words), 3);
    EXPECT_EQ(words[0], 0x11u);
    EXPECT_EQ(words[2], 0x33u);
    ASSERT_EQ(swd.link->requests.size(), 3u);
    EXPECT_EQ(swd.link->requests[0][3], 0x05);
    // One write of the address register with 0x20000400, low byte first. It is needed because the
    // first word ended at the 1 KB boundary.
    EXPECT_EQ(swd.link->requests[1], (std::vector<uint8_t>{0x05, 0, 1, 0x05, 0x00, 0x04, 0x00, 0x20}));
    // The block request gives the count 2 in two bytes and then 0x0F, a read of the AP data
    // register. Its five bytes are the header subtracted when words per packet are worked out.
    EXPECT_EQ(swd.link->requests[2], (std::vector<uint8_t>{0x06, 0, 2, 0, 0x0F}));
}

TEST(ARMDCmsisDapScripted, ABlockWhoseSecondPacketFailsDrainsTheRestOfThePipeline)
{
    struct Case { uint8_t ack; int expected; unsigned aborts; };
    // A fault (ack 4) gives -1 and one abort. A wait (ack 2) gives the 14 words of the first
    // packet and no abort.
    for (const Case &c : {Case{4, -1, 1}, Case{2, 14, 0}}) {
        ScriptedProbe probe;
        probe.link->packetSize = 64;  // 14 words a packet
        probe.open();
        probe.record.cachedCSW = 0x23000012;
        std::vector<uint8_t> full = {0x06, 14, 0, 1};
        full.resize(4 + 56, 0xAB);
        // All four block requests go out before the first answer is read, so the two full answers
        // behind the failed one must still be read and thrown away, or the next command would get
        // them. In the wait case the abort answer stays queued and never becomes pending.
        probe.link->answers = {{0x05, 1, 1}, full, {0x06, 0, 0, c.ack}, full, full, {0x08, 0}};
        std::vector<uint32_t> words(56);
        EXPECT_EQ(probe.record.ARMD_apReadWords(&probe.record, ram, 56, words.data()), c.expected) << int(c.ack);
        EXPECT_TRUE(probe.link->pending.empty()) << "every answer read";
        unsigned aborts = 0;
        for (const std::vector<uint8_t> &request : probe.link->requests)
            aborts += request[0] == 0x08;
        EXPECT_EQ(aborts, c.aborts);
    }
}

// Every chunk of a block transfer starts with its TAR write, answered before the chunk's block
// packets go out; the chunk is as many words as the probe holds packets of, all sent before their
// answers are read. A TAR write the port faults ends the transfer before its blocks.
TEST(ARMDCmsisDapScripted, EachChunkWritesTarAndWaitsForItBeforeItsBlocks)
{
    ScriptedProbe probe;
    probe.link->packetSize = 64;  // 14 words a packet, 4 packets: 56 words a chunk
    probe.open();
    probe.record.cachedCSW = 0x23000012;
    // Builds a good block answer: command, word count in two bytes, ack 1, then the data. The
    // count's high byte is fixed at 0, so n must stay below 256.
    const auto block = [](unsigned n) {
        std::vector<uint8_t> answer = {0x06, uint8_t(n), 0, 1};
        answer.resize(4 + 4 * n, 0x5A);
        return answer;
    };
    const std::vector<uint8_t> tar = {0x05, 1, 1};
    // The 100 words split into a chunk of 56, as four packets of 14, and one of 44, as 14 + 14 +
    // 14 + 2.
    probe.link->answers = {tar, block(14), block(14), block(14), block(14), tar, block(14), block(14), block(14), block(2)};
    std::vector<uint32_t> words(100);
    EXPECT_EQ(probe.record.ARMD_apReadWords(&probe.record, ram, 100, words.data()), 100);
    EXPECT_EQ(words[99], 0x5A5A5A5Au);
    EXPECT_EQ(probe.link->order, "\x05r\x06\x06\x06\x06rrrr\x05r\x06\x06\x06\x06rrrr");
    EXPECT_EQ(probe.link->requests[0], (std::vector<uint8_t>{0x05, 0, 1, 0x05, 0x00, 0x00, 0x00, 0x20}));
    // The second chunk starts 56 words on: 56 * 4 = 224 = 0xE0. Index 5 follows the first address
    // write and its four blocks.
    EXPECT_EQ(probe.link->requests[5], (std::vector<uint8_t>{0x05, 0, 1, 0x05, 0xE0, 0x00, 0x00, 0x20}));

    ScriptedProbe faulted;
    faulted.link->packetSize = 64;
    faulted.open();
    faulted.record.cachedCSW = 0x23000012;
    // The address write reports no transfer done and ack 4; the second answer is for the abort
    // that clears the fault.
    faulted.link->answers = {{0x05, 0, 4}, {0x08, 0}};
    EXPECT_EQ(faulted.record.ARMD_apReadWords(&faulted.record, ram, 100, words.data()), -1);
    EXPECT_EQ(faulted.link->order.find('\x06'), std::string::npos) << "no block after a faulted TAR";
}

// A verify whose TAR write the port refuses compared nothing: it fails, and the verify mode is
// still put back.
TEST(ARMDCmsisDapScripted, AVerifyWhoseAddressIsRefusedFails)
{
    ScriptedProbe probe;
    probe.open();
    probe.record.cachedCSW = 0x23000012;
    const std::vector<uint8_t> ctrlStat = {0x05, 1, 1, 0, 0, 0, 0};
    // The answers follow the requests: a CTRL/STAT read, the exchange refused with ack 2, a second
    // CTRL/STAT read, and the write that puts the mode back.
    probe.link->answers = {ctrlStat, {0x05, 1, 2}, ctrlStat, {0x05, 1, 1}};
    const uint32_t expected[8] = {};
    // 0 is the same result as for a mismatch, so a caller never takes an address that was not
    // reached for a good compare.
    EXPECT_EQ(probe.record.ARMD_apVerifyWords(&probe.record, ram, 8, expected), 0);
    EXPECT_TRUE(probe.link->pending.empty());
    ASSERT_EQ(probe.link->requests.size(), 4u);
    EXPECT_EQ(probe.link->requests[3], (std::vector<uint8_t>{0x05, 0, 1, 0x04, 0x10, 0, 0, 0}));
}

// The register file moves one exchange at a time: a set-up without its answer sends no register
// packet, and a restart whose DHCSR write faults returns that write's result and leaves the
// running LED off.
TEST(ARMDCmsisDapScripted, RegisterFileRequestsWaitForTheAnswerBeforeThem)
{
    ScriptedProbe reading;
    reading.open();
    // The answer stops before its ack byte, so it counts as no valid answer even though it names
    // three transfers.
    reading.link->answers = {{0x05, 3}};
    uint32_t values[20] = {};
    EXPECT_EQ(reading.record.ARMD_cmReadRegisters(&reading.record, values), 0);
    ASSERT_EQ(reading.link->requests.size(), 1u) << "the set-up alone";
    EXPECT_EQ(reading.link->order, "\x05r");

    ScriptedProbe restarting;
    restarting.open();
    restarting.record.cachedCSW = 0x23000012;
    const std::vector<uint8_t> ok = {0x05, 3, 1};
    // The set-up, five register packets of four registers, the SELECT restore, then the DHCSR
    // write, which faults; the sticky check after it gets no answer, so the write gives 0.
    restarting.link->answers = {ok, ok, ok, ok, ok, ok, {0x05, 1, 1}, {0x05, 1, 4}};
    EXPECT_EQ(restarting.record.ARMD_cmRestoreRegisters(&restarting.record, values, 0), 0)
        << "the word write's own result";
    const std::vector<uint8_t> ledOn = {0x01, 0x01, 0x01};
    const auto &requests = restarting.link->requests;
    // The running LED must not light when the core was not restarted. The whole list is searched,
    // so the request may not appear at any point.
    EXPECT_EQ(std::find(requests.begin(), requests.end(), ledOn), requests.end());
    // Three request and answer pairs in turn show that register packets are not sent ahead in the
    // way block packets are.
    EXPECT_EQ(restarting.link->order.substr(0, 6), "\x05r\x05r\x05r") << "each packet after its answer";
}

// A register file whose first packet faults still puts SELECT back: the port is not left on bank 1.
TEST(ARMDCmsisDapScripted, AFailedRegisterPacketStillRestoresSelect)
{
    ScriptedProbe probe;
    probe.open();
    // A SELECT value other than 0 makes the restore recognisable, since a layer that simply wrote
    // 0 would not match.
    probe.record.cachedSELECT = 0x01000000;  // access port 1, bank 0
    const std::vector<uint8_t> fault = {0x05, 0, 4};
    // The set-up, four register packets of five registers, the SELECT restore and the LED.
    probe.link->answers = {{0x05, 3, 1}, fault, fault, fault, fault, {0x05, 1, 1}, {0x01, 0}};
    uint32_t values[20] = {};
    EXPECT_EQ(probe.record.ARMD_cmReadRegisters(&probe.record, values), 0);
    // One write of debug-port register 8, SELECT, with the earlier 0x01000000, low byte first.
    const std::vector<uint8_t> restore = {0x05, uint8_t(probe.state().dapIndex), 0x01, 0x08, 0x00, 0x00, 0x00, 0x01};
    const auto &requests = probe.link->requests;
    const auto sent = std::find(requests.begin(), requests.end(), restore);
    ASSERT_NE(sent, requests.end()) << "SELECT is restored after the failed packet";
    // The first request is the set-up, so the restore must stand at index 2 or later, behind at
    // least one register packet.
    EXPECT_GT(sent - requests.begin(), 1) << "after the set-up that chose bank 1";
    // If the cache were marked valid, a later restore would compare against values that were never
    // read and leave out writes.
    EXPECT_EQ(probe.record.portState & registerCacheValid, 0u) << "no register cache from a failed read";
}

TEST(ARMDCmsisDapScripted, WritesWithoutAcknowledgeAndNeedsANewEnoughProbe)
{
    ScriptedProbe probe;
    probe.open();
    probe.record.ARMD_selectAPAccess(&probe.record, 0);
    // The first answer accepts the sequence command. The lone 0xFF is how a probe rejects a
    // command it does not know, which the second call turns into the version error.
    probe.link->answers = {{0x1D, 0x00, 0x13}, {0xFF}};
    EXPECT_EQ(probe.record.ARMD_writeDPNoAck(&probe.record, 0xC, 0x01002927), 1);
    // Three sequences follow: 8 clocks out with the request byte 0x99, a write of debug-port
    // register 0xC; 5 clocks in over the ack and turnarounds (0x85); and 33 clocks out (0x21) with
    // the data low byte first and its parity. 0x01002927 has eight set bits, so the parity byte is
    // 0.
    EXPECT_EQ(probe.link->requests[0], (std::vector<uint8_t>{0x1D, 0x03, 0x08, 0x99, 0x85, 0x21, 0x27, 0x29, 0x00, 0x01, 0x00}));
    EXPECT_EQ(probe.record.ARMD_writeDPNoAck(&probe.record, 0xC, 0), 0);
    EXPECT_STREQ(probe.record.lastError, "CMSIS-DAP version 1.2 or later required");
    probe.link->answers = {{0x11, 0}};
    EXPECT_EQ(probe.record.ARMD_setClockFrequency(&probe.record, 0), 1);
    // A frequency of 0 goes out as the largest 32-bit value and not as 0.
    EXPECT_EQ(probe.link->requests.back(), (std::vector<uint8_t>{0x11, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(ARMDCmsisDapScripted, BigEndianLanesTakeTheTopByteAtAnAddressEndingInZero)
{
    ScriptedProbe probe;
    probe.open(ARMDConfigSWD | ARMDConfigBigEndian);
    // The preset matches incrementing byte access, so no CSW write goes out to use up the one
    // queued answer.
    probe.record.cachedCSW = 0x23000010;
    probe.link->answers = {{0x05, 2, 1, 0x11, 0x22, 0x33, 0x44}};
    uint8_t byte = 0;
    ASSERT_EQ(probe.record.ARMD_apReadBytes(&probe.record, ram, 1, &byte), 1);
    // The answer's bytes form the word 0x44332211. At an address ending in 0 a big-endian target
    // has its byte in the top lane, 0x44; little-endian handling would give 0x11.
    EXPECT_EQ(byte, 0x44);
}

TEST(ARMDCmsisDapOpen, ReportsAProbeThatCannotBeConnected)
{
    EmulatedCmsisDap::Settings settings = EmulatedCmsisDapBulk::defaultSettings();
    settings.swd = settings.jtag = false;
    CmsisDapFixture probe(true, settings, false);
    ARMDConfig config;
    // The inner catch checks the text and throws again, so the outer macro can check the type and
    // also fail when nothing was thrown.
    EXPECT_THROW(
        {
            try {
                probe.record.ARMD_open(&probe.record, nullptr, &config, nullptr);
            } catch (const HException &e) {
                EXPECT_EQ(e.message, "Cannot connect to CMSIS-DAP interface");
                throw;
            }
        },
        HException);
}

TEST(ARMDCmsisDapChain, ConfiguresTheChainAndRefusesMoreThan32Devices)
{
    CmsisDapFixture probe(true);
    ARMDConfig config;
    ASSERT_EQ(probe.record.ARMD_open(&probe.record, nullptr, &config, nullptr), 1);
    // 31 devices before the debug port and the port itself make 32, the most that is accepted,
    // which gives the port the last index, 31.
    config.drPre = 31;
    config.irPre = 40;
    EXPECT_EQ(probe.record.ARMD_configure(&probe.record, &config, 1), 0);
    EXPECT_EQ(probe.state().dapIndex, 31);
    // One more device behind the port makes 33. The ones after it count towards the limit just as
    // the ones before it do.
    config.drPost = 1;
    config.irPost = 4;
    try {
        probe.record.ARMD_configure(&probe.record, &config, 1);
        ADD_FAILURE() << "33 devices accepted";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Too many devices on JTAG scan chain");
    }
}

TEST(ARMDCmsisDapPins, ClocksTdoAndAnswersTheSmallCommands)
{
    CmsisDapFixture probe(true);
    ARMDConfig config;
    ASSERT_EQ(probe.record.ARMD_open(&probe.record, nullptr, &config, nullptr), 1);
    EXPECT_EQ(probe.record.ARMD_setClockFrequency(&probe.record, 0), 1);
    // Fewer than 8 bits are refused with 0, while the 8-bit call below returns 1 and sends one
    // sequence command.
    EXPECT_EQ(probe.record.ARMD_wakeFromDormant(&probe.record, 0, 4), 0);
    const uint64_t sequences = probe.sent(0x12);
    EXPECT_EQ(probe.record.ARMD_wakeFromDormant(&probe.record, 0x00, 8), 1);
    EXPECT_EQ(probe.sent(0x12), sequences + 1);
    // Test-Logic-Reset, then Shift-DR: the IDCODE of the device nearest TDO comes out first.
    probe.record.ARMD_setTMS(&probe.record, 1);
    // Five clocks with TMS high reach Test-Logic-Reset from whatever state the TAP is in.
    for (int i = 0; i < 5; ++i)
        probe.record.ARMD_clockTCK(&probe.record);
    // These levels lead through Run-Test/Idle, Select-DR and Capture-DR into Shift-DR.
    for (int level : {0, 1, 0, 0}) {
        probe.record.ARMD_setTMS(&probe.record, level);
        probe.record.ARMD_clockTCK(&probe.record);
    }
    // TMS stays low, so the TAP remains in Shift-DR for all 32 bits.
    probe.record.ARMD_setTMS(&probe.record, 0);
    uint32_t id = 0;
    for (int bit = 0; bit < 32; ++bit) {
        probe.record.ARMD_clockTCK(&probe.record);
        // Data leaves the register lowest bit first, so the bit read after clock n goes to
        // position n.
        id |= uint32_t(probe.record.ARMD_getTDO(&probe.record)) << bit;
    }
    EXPECT_EQ(id, 0x0BA0A477u);
    const uint64_t pins = probe.sent(0x10);
    probe.record.ARMD_setSRST(&probe.record, 1);  // already high: nothing sent
    probe.record.ARMD_setSRST(&probe.record, 0);
    probe.record.ARMD_setSRST(&probe.record, 1);
    probe.record.ARMD_driveTRST(&probe.record, 0);
    // Three pin commands: reset low, reset high and the TRST call. The first call changed nothing
    // and is not among them.
    EXPECT_EQ(probe.sent(0x10), pins + 3);
}

TEST(USBDeviceListTest, FiltersKeepTheOrderAndCompareExactly)
{
    USBDeviceList list;
    auto add = [&](int product, const char *serial, const char *name) {
        USBDevice d;
        d.vendorId = 0x1366;
        d.productId = uint16_t(product);
        d.serial = serial;
        d.product = name;
        d.manufacturer = "Maker";
        list.push_back(d);
    };
    add(255, "A", "Probe");
    add(2, "B", "Probe");
    add(255, "", "probe");
    add(2, "B", "Probe");
    // -1 matches any id, in either position.
    EXPECT_EQ(list.findById(-1, -1).size(), 4u);
    USBDeviceList joined = list.findById(0x1366, 2);
    joined += list.findById(0x1366, 255);
    ASSERT_EQ(joined.size(), 4u);
    // Joining keeps the order of the two queries, not that of the source list, so both devices
    // with product 2 come before those with 255.
    EXPECT_EQ(joined[0].productId, 2);
    EXPECT_EQ(joined[2].serial, "A");
    // An empty set of products matches nothing, unlike -1, which matches everything.
    EXPECT_TRUE(list.findById(0x1366, std::vector<int>{}).empty());
    EXPECT_EQ(list.findById(0x1366, std::vector<int>{2, 7}).size(), 2u);
    // Cut to 16 bits this id would be 0x1366 and match all four devices, so it has to be compared
    // at full width.
    EXPECT_EQ(list.findById(0x11366, -1).size(), 0u);
    EXPECT_EQ(list.findBySerial("").size(), 1u);
    EXPECT_EQ(list.findBySerial("B").size(), 2u);
    // The comparison respects case: three devices are named Probe and only one probe.
    EXPECT_EQ(list.findByProduct("probe").size(), 1u);
    EXPECT_EQ(list.findByManufacturer("Maker").size(), 4u);
    // Searches return new lists, and joining onto one of them leaves the source as it was.
    EXPECT_EQ(list.size(), 4u);
}

TEST(USBDeviceListTest, EnumeratesTheEmulatedDevicesAndTheirInterfaces)
{
    CmsisDapFixture probe(true);
    USBDeviceList all = USBDeviceList::enumerateDevices(USBDevice::Ordinary, -1, -1);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].serial, "QM000001");
    EXPECT_EQ(all[0].manufacturer, "Quenmark");
    EXPECT_EQ(all[0].portPath, "0102");
    std::vector<USBConfiguration> configs = all[0].configurations();
    ASSERT_EQ(configs.size(), 1u);
    ASSERT_EQ(configs[0].interfaces.size(), 1u);
    EXPECT_EQ(configs[0].interfaces[0].name, "Quenmark CMSIS-DAP v2");
    EXPECT_TRUE(USBDeviceList::enumerateDevices(USBDevice::Ordinary, 0x1209, 0x1234).empty());
    // Another port: the configurations of the record are gone.
    USBDevice moved = all[0];
    // Configurations are looked up by the port path and not carried in the record, so a copy with
    // another path has none although its ids and serial still match.
    moved.portPath = "0103";
    EXPECT_TRUE(moved.configurations().empty());

    int interface, out, in;
    findCMSISDAPInterface({}, interface, out, in);
    // Callers recognise a device without a matching interface by -1; the two endpoint values are
    // not checked in that case.
    EXPECT_EQ(interface, -1);
    findCMSISDAPInterface(configs, interface, out, in);
    EXPECT_EQ(interface, 0);
    EXPECT_EQ(out, 0x01);
    // The top bit of an endpoint address marks the direction towards the host, so 0x01 and 0x81
    // are the two directions of endpoint number 1.
    EXPECT_EQ(in, 0x81);
}

} // namespace
