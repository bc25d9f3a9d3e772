// OpenOCD identifies the same emulated chain over its remote_bitbang adapter: the default JTAG
// engine finds the same IDCODEs and instruction-register lengths, device for device.
#include "ARMDBoardFixture.h"
#include "ARMDChainScan.h"
#include "RemoteBitbangServer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Serves the board on a local port, passes each command to OpenOCD as its own -c argument and
// returns everything it printed. The closing shutdown command makes the process end, so the wait
// does not run to its 60-second limit.
QString openOcd(EmulatedBoard &board, const QStringList &commands)
{
    RemoteBitbangServer server(board);
    const int port = server.start();
    EXPECT_NE(port, 0);
    QStringList arguments;
    for (const QString &c : QStringList{"adapter driver remote_bitbang", "remote_bitbang host 127.0.0.1",
                                        QString("remote_bitbang port %1").arg(port), "transport select jtag",
                                        "gdb_port disabled", "tcl_port disabled", "telnet_port disabled"}
                                + commands + QStringList{"shutdown"})
        arguments << "-c" << c;
    QProcess process;
    // OpenOCD logs to standard error, so without merging the probe results would be missing from
    // the text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("openocd", arguments);
    EXPECT_TRUE(process.waitForStarted(5000));
    process.waitForFinished(60000);
    server.stop();
    return QString::fromUtf8(process.readAll());
}

} // namespace

TEST(ARMDOpenOcdPeer, AutoProbedChainHasTheIdcodesAndInstructionLengthsTheEngineFinds)
{
    EmulatedBoard::Wiring wiring = ARMDBoardFixture::chainWiring();
    wiring.after.push_back({3, 0x1000563D});
    ARMDBoardFixture f(wiring);
    const std::vector<ARMDChainScan::Device> ours = ARMDChainScan::scan(&f.record);
    ASSERT_EQ(ours.size(), 4u);

    // A second board with the same wiring keeps the engine's scan from affecting the TAP state
    // OpenOCD starts from.
    EmulatedBoard peerBoard(EmulatedCortexM::model("cortex-m3"), wiring);
    // No TAP is declared, so init makes OpenOCD probe the chain and print a suggested declaration
    // for each device.
    const QString output = openOcd(peerBoard, {"init"});
    std::vector<ARMDChainScan::Device> theirs;
    // The length is printed first but stored second: "-irlen 4 -expected-id 0x4ba00477" becomes
    // {0x4BA00477, 4}.
    auto it = QRegularExpression("-irlen (\\d+) -expected-id 0x([0-9a-f]{8})").globalMatch(output);
    while (it.hasNext()) {
        const auto match = it.next();
        theirs.push_back({match.captured(2).toUInt(nullptr, 16), match.captured(1).toUInt()});
    }
    EXPECT_EQ(theirs, ours) << qPrintable(output);
}
