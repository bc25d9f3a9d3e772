// OpenOCD identifies the same emulated chain over its remote_bitbang adapter: the default JTAG
// engine finds the same IDCODEs and instruction-register lengths, device for device.
#include "ARMDBoardFixture.h"
#include "ARMDChainScan.h"
#include "ARMDOpenOcd.h"

#include <QRegularExpression>
#include <gtest/gtest.h>


TEST(ARMDOpenOcdPeer, AutoProbedChainHasTheIdcodesAndInstructionLengthsTheEngineFinds)
{
    EmulatedBoard::Wiring wiring = ARMDBoardFixture::chainWiring();
    wiring.after.push_back({3, 0x1000563D});
    ARMDBoardFixture f(wiring);
    const std::vector<ARMDChainScan::Device> ours = ARMDChainScan::scan(&f.record);
    ASSERT_EQ(ours.size(), 4u);

    EmulatedBoard peerBoard(EmulatedCortexM::model("cortex-m3"), wiring);
    const QString output = ARMDOpenOcd(peerBoard, {"init"}).output;
    std::vector<ARMDChainScan::Device> theirs;
    auto it = QRegularExpression("-irlen (\\d+) -expected-id 0x([0-9a-f]{8})").globalMatch(output);
    while (it.hasNext()) {
        const auto match = it.next();
        theirs.push_back({match.captured(2).toUInt(nullptr, 16), match.captured(1).toUInt()});
    }
    EXPECT_EQ(theirs, ours) << qPrintable(output);
}
