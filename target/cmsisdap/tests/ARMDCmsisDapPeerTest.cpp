// Our CMSIS-DAP layer and an outside CMSIS-DAP host (Debian's pyocd) on one emulated probe in
// turn: what our layer wrote and read of memory and the halted core must be what the peer then
// reads, and what the simulator holds.
#include "ARMDCmsisDap.h"
#include "ARMDDebugPortSteps.h"
#include "CmsisDapPeerBridge.h"
#include "CmsisDapSeamClient.h"
#include "EmulatedBoard.h"
#include "EmulatedCmsisDapBulk.h"
#include "EmulatedCmsisDapHid.h"
#include "EmulatedHidHost.h"
#include "EmulatedUsbHost.h"
#include "USBDeviceList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

constexpr uint32_t ram = 0x20000000;

// The parameter picks the USB form, true for bulk and false for HID. Both probes sit on one board,
// so the memory and the halted core that our session leaves behind are what the peer then finds.
class ARMDCmsisDapPeerTest : public ::testing::TestWithParam<bool>
{
protected:
    ARMDCmsisDapPeerTest() : board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring()), hidProbe(board), bulkProbe(board)
    {
        hid.attach(hidProbe);
        usb.attach(bulkProbe);
    }

    // Our session: connect over SWD, write memory, halt, read the registers; then close.
    void ourSession(uint32_t *regs)
    {
        // A failed ASSERT in this function leaves only this function. The test body goes on to its
        // own check that the core is halted.
        USBDevice device;
        ARMDRecord r{};
        if (GetParam()) {
            device = USBDeviceList::enumerateDevices(USBDevice::Ordinary, 0x1209, 0xDA42).at(0);
            int interface, out, in;
            findCMSISDAPInterface(device.configurations(), interface, out, in);
            ARMD_initCMSISDAPBulk(&r, device, interface, uint8_t(out), uint8_t(in));
        } else {
            // The HID form needs no enumeration or endpoint search; the two ids are filled in by
            // hand.
            device.vendorId = 0x1209;
            device.productId = 0xDA41;
            ARMD_initCMSISDAPHID(&r, device);
        }
        ASSERT_NO_FATAL_FAILURE(openOverSwd(r));
        ASSERT_NO_FATAL_FAILURE(powerUpDebugPort(r));
        ASSERT_EQ(r.ARMD_selectAP(&r, 0, 0), 1);
        // The values rise by one, so the test can rebuild the word at index i as 0xFEED0001 + i.
        const uint32_t words[4] = {0xFEED0001, 0xFEED0002, 0xFEED0003, 0xFEED0004};
        ASSERT_EQ(r.ARMD_apWriteWords(&r, ram, 4, words), 4);
        const uint32_t halt = 0xA05F0003;
        ASSERT_EQ(r.ARMD_apWriteWords(&r, 0xE000EDF0, 1, &halt), 1);
        // Registers are read after the halt, so they hold still until the peer reads them.
        ASSERT_EQ(r.ARMD_cmReadRegisters(&r, regs), 1);
        EXPECT_EQ(r.ARMD_close(&r), 1);
    }

    QJsonObject peerSession()
    {
        // The peer goes through the same USB form as our session, with the ids of that form's
        // probe.
        std::unique_ptr<CmsisDapSeamClient> client = GetParam()
            ? CmsisDapSeamClient::overBulk(0x1209, 0xDA42, EmulatedCmsisDapBulk::CommandOut,
                                           EmulatedCmsisDapBulk::ResponseIn)
            : CmsisDapSeamClient::overHid(0x1209, 0xDA41);
        CmsisDapPeerBridge bridge(*client);
        QProcess peer;
        peer.start("/usr/bin/python3", {QUENMARK_SOURCE_DIR "/simulator/emulated/probes/tests/cmsis_dap_peer.py",
                                        "--port", QString::number(bridge.listeningPort()), "--memory",
                                        QString("0x%1:4").arg(ram, 0, 16)});
        peer.closeWriteChannel();
        EXPECT_TRUE(peer.waitForStarted(10000));
        // The peer's probe traffic is answered through this bridge, so it is served before the
        // wait for the peer's exit.
        bridge.serveUntilClosed(30);
        if (!peer.waitForFinished(30000))
            peer.kill();
        const QByteArray out = peer.readAllStandardOutput();
        QJsonObject answer = QJsonDocument::fromJson(out).object();
        // Output that is not a JSON object parses to an empty object, so a crash of the script is
        // reported here with both of its output streams.
        if (answer.isEmpty() || answer.contains("error"))
            ADD_FAILURE() << "the peer printed: " << out.toStdString() << peer.readAllStandardError().toStdString();
        return answer;
    }

    // The board is declared before the two probes because their constructors take it; the USB and
    // HID hosts come first and so are destroyed last.
    EmulatedHidHost hid;
    EmulatedUsbHost usb;
    EmulatedBoard board;
    EmulatedCmsisDapHid hidProbe;
    EmulatedCmsisDapBulk bulkProbe;
};

TEST_P(ARMDCmsisDapPeerTest, ThePeerReadsWhatOurLayerWroteAndSaw)
{
    uint32_t regs[20] = {};
    ourSession(regs);
    // The halt must outlast the close of our record, or the peer would see registers that have
    // moved on.
    ASSERT_TRUE(board.core().halted());
    const QJsonObject answer = peerSession();
    // The key is the text form of ram, so a change of that constant must be made here too.
    const QJsonArray words = answer["memory"].toObject()["0x20000000"].toArray();
    ASSERT_EQ(words.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(uint32_t(words[i].toDouble()), 0xFEED0001u + i);
    const QJsonObject registers = answer["registers"].toObject();
    for (int n = 0; n < 13; ++n)
        EXPECT_EQ(uint32_t(registers[QString("r%1").arg(n)].toDouble()), regs[n]) << "r" << n;
    EXPECT_EQ(uint32_t(registers["sp"].toDouble()), regs[13]);
    EXPECT_EQ(uint32_t(registers["pc"].toDouble()), regs[15]);
    EXPECT_EQ(uint32_t(registers["xpsr"].toDouble()), regs[16]);
    // The simulator's own PC is a third witness, so two hosts that agree on a wrong value still
    // fail.
    EXPECT_EQ(regs[15], board.core().engine().registerFile.registerValue(15));
}

INSTANTIATE_TEST_SUITE_P(Forms, ARMDCmsisDapPeerTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Bulk" : "Hid"; });

} // namespace
