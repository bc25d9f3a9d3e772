// Outside CMSIS-DAP hosts (Debian's pyocd and the npm package dapjs, run as child processes)
// drive the emulated probe through the loopback bridge and the USB or HID host seam: what they
// read of the debug port, the ROM table, the halted core and memory must be what the simulator
// holds. A probe model that answers stale posted reads must fail the same check.
#include "CmsisDapPeerBridge.h"
#include "CmsisDapSeamClient.h"
#include "EmulatedBoard.h"
#include "EmulatedCmsisDapBulk.h"
#include "EmulatedCmsisDapHid.h"
#include "EmulatedHidHost.h"
#include "EmulatedUsbHost.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// The peer gets this address on its command line, and the tests look its answer up under the key
// "0x20000000", so the two must change together.
constexpr uint32_t ramBase = 0x20000000;

// What remains of a run after the client, bridge and process are gone; answer is empty when the
// peer's output was not a JSON object.
struct PeerRun {
    QJsonObject answer;
    std::vector<std::string> bridgeErrors;
    EmulatedUsbCounters counters;
};

struct PeerCase {
    const char *name;
    bool dapjs;  // else pyocd
    bool bulk;   // else HID
};

// Each peer speaks to both USB forms of the probe alike.
class CmsisDapPeerTest : public ::testing::TestWithParam<PeerCase>
{
protected:
    CmsisDapPeerTest()
        : board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring()), hidProbe(board), bulkProbe(board)
    {
        hid.attach(hidProbe);
        usb.attach(bulkProbe);
        // Each word differs from its neighbours, so a read that returns the previous word's value
        // shows up in the comparison.
        for (uint32_t i = 0; i < 4; ++i)
            board.core().memory().writeWord(ramBase + 4 * i, 0xC0DE0000u + i);
    }

    // Runs once before the suite's tests. A script that cannot be started or crashes also gives a
    // non-zero result and fails here.
    static void SetUpTestSuite()
    {
        // dapjs comes from npm into the build tree; the script does nothing when it is there.
        ASSERT_EQ(QProcess::execute(QUENMARK_SOURCE_DIR "/scripts/install-npm-peers", {}), 0);
    }

    PeerRun runPeer()
    {
        std::unique_ptr<CmsisDapSeamClient> client = GetParam().bulk
            ? CmsisDapSeamClient::overBulk(0x1209, 0xDA42, EmulatedCmsisDapBulk::CommandOut,
                                           EmulatedCmsisDapBulk::ResponseIn)
            : CmsisDapSeamClient::overHid(0x1209, 0xDA41);
        // The bridge has to exist before the peer starts, because its port number goes on the
        // peer's command line.
        CmsisDapPeerBridge bridge(*client);
        QProcess peer;
        // The memory argument becomes "0x20000000:4", the start address and the number of words.
        const QStringList common{"--port", QString::number(bridge.listeningPort()), "--memory",
                                 QString("0x%1:4").arg(ramBase, 0, 16)};
        if (GetParam().dapjs) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // Lets node find the dapjs package in the build tree; the rest of the environment is
            // passed on unchanged.
            environment.insert("NODE_PATH", QUENMARK_SOURCE_DIR "/out/npm/node_modules");
            peer.setProcessEnvironment(environment);
            peer.start("node", QStringList{QUENMARK_SOURCE_DIR "/simulator/emulated/probes/tests/cmsis_dap_peer_dapjs.js",
                                           "--packet-size", QString::number(dap().settings().packetSize)}
                                   + common);
        } else {
            peer.start("/usr/bin/python3",
                       QStringList{QUENMARK_SOURCE_DIR "/simulator/emulated/probes/tests/cmsis_dap_peer.py"} + common);
        }
        // Closes the child's standard input, so a read from it ends instead of waiting.
        peer.closeWriteChannel();
        // An ASSERT would not compile here, as it returns without a value; a failed start is
        // recorded and the run goes on.
        EXPECT_TRUE(peer.waitForStarted(10000));
        // The bridge serves on this thread, so it must run before the wait for the peer's exit: a
        // peer waiting for replies would otherwise get none until the time-out.
        bridge.serveUntilClosed(30);
        if (!peer.waitForFinished(30000))
            peer.kill();
        PeerRun run;
        const QByteArray out = peer.readAllStandardOutput();
        // Output that does not parse gives an empty object, which the next check reports together
        // with all that the peer printed.
        run.answer = QJsonDocument::fromJson(out).object();
        if (run.answer.isEmpty())
            ADD_FAILURE() << "the peer printed: " << out.toStdString() << peer.readAllStandardError().toStdString();
        run.bridgeErrors = bridge.errors();
        run.counters = GetParam().bulk ? bulkProbe.counters() : hidProbe.counters();
        return run;
    }

    EmulatedCmsisDap &dap() { return GetParam().bulk ? bulkProbe.dap() : hidProbe.dap(); }

    EmulatedHidHost hid;
    EmulatedUsbHost usb;
    // Members are built in the order declared, so the board must stay ahead of the two probes
    // constructed from it.
    EmulatedBoard board;
    EmulatedCmsisDapHid hidProbe;
    EmulatedCmsisDapBulk bulkProbe;
};

} // namespace

TEST_P(CmsisDapPeerTest, ThePeerSeesWhatTheSimulatorHolds)
{
    const PeerRun run = runPeer();
    const QJsonObject &answer = run.answer;
    // Stops at a reported error, since values missing from the answer would read as 0 and bury the
    // cause under failed comparisons.
    ASSERT_FALSE(answer.contains("error")) << answer["error"].toString().toStdString();
    EXPECT_TRUE(run.bridgeErrors.empty());
    // JSON numbers arrive as doubles, which hold every 32-bit value exactly.
    EXPECT_EQ(uint32_t(answer["dp_idr"].toDouble()), board.debugPort().identity().dpidr);
    EXPECT_EQ(uint32_t(answer["ap_idr"].toDouble()), board.core().description().apIdr);
    EXPECT_EQ(uint32_t(answer["rom_base"].toDouble()), uint32_t(EmulatedCortexM::ROM_TABLE));
    EXPECT_GE(answer["rom_components"].toArray().size(), 3);
    EXPECT_TRUE(answer["halted"].toBool());
    // The peer's own claim is not enough: the simulated core must be halted too, and the register
    // comparison below relies on its staying so after the peer has left.
    EXPECT_TRUE(board.core().halted());
    const QJsonObject registers = answer["registers"].toObject();
    ARMRegisters &file = board.core().engine().registerFile;
    for (int n = 0; n < 13; ++n)
        EXPECT_EQ(uint32_t(registers[QString("r%1").arg(n)].toDouble()), file.registerValue(n)) << "r" << n;
    EXPECT_EQ(uint32_t(registers["sp"].toDouble()), file.registerValue(13));
    EXPECT_EQ(uint32_t(registers["lr"].toDouble()), file.registerValue(14));
    EXPECT_EQ(uint32_t(registers["pc"].toDouble()), file.registerValue(15));
    EXPECT_EQ(uint32_t(registers["xpsr"].toDouble()), file.registerValue(16));
    const QJsonArray words = answer["memory"].toObject()["0x20000000"].toArray();
    // A short list must end the test here, before the loop indexes four entries.
    ASSERT_EQ(words.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(uint32_t(words[i].toDouble()), 0xC0DE0000u + i);
    // The work the peer needed, for the drivers' benchmarks to compare with.
    RecordProperty("peer_round_trips", int(run.counters.roundTrips));
    RecordProperty("peer_usb_transfers", int(run.counters.transfers()));
    RecordProperty("peer_swd_transactions", int(board.counters().swdTransactions));
    EXPECT_GT(run.counters.roundTrips, 0u);
    // A round trip needs at least one outgoing transfer, so there cannot be more trips than
    // transfers.
    EXPECT_LE(run.counters.roundTrips, run.counters.transfersOut);
}

TEST_P(CmsisDapPeerTest, AProbeAnsweringStalePostedReadsFailsTheCheck)
{
    // Set before the peer connects, on the probe this case uses. Each test has its own fixture, so
    // the setting does not reach other tests.
    dap().port().setStalePostedReads(true);
    const PeerRun run = runPeer();
    const QJsonObject &answer = run.answer;
    const QJsonArray words = answer["memory"].toObject()["0x20000000"].toArray();
    // One sign is enough: a reported error, a wrong word count, a wrong AP identification or a
    // wrong word. A peer that prints no JSON object still fails the test, through runPeer().
    bool agrees = !answer.contains("error") && words.size() == 4
        && uint32_t(answer["ap_idr"].toDouble()) == board.core().description().apIdr;
    for (int i = 0; agrees && i < 4; ++i)
        agrees = uint32_t(words[i].toDouble()) == 0xC0DE0000u + i;
    EXPECT_FALSE(agrees);
}

// Both peers run over both USB forms. The names replace the default numeric suffixes and may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Peers, CmsisDapPeerTest,
                         ::testing::Values(PeerCase{"PyocdHidV1", false, false}, PeerCase{"PyocdBulkV2", false, true},
                                           PeerCase{"DapjsHidV1", true, false}, PeerCase{"DapjsBulkV2", true, true}),
                         [](const ::testing::TestParamInfo<PeerCase> &info) { return info.param.name; });
