// OpenOCD's own JTAG layer against the emulated XScale debug TAP through remote_bitbang: it finds
// the chain with the TAP's IDCODE behind another device, and a SELDCSR scan it writes comes back
// in the next capture with the same bit order and length.
#include "EmulatedXScaleBoard.h"
#include "OpenOcdOnBoard.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(XScaleTapPeer, OpenOcdFindsTheTapAndReadsBackTheDCSRItWrote)
{
    for (bool longIR : {false, true}) {
        SCOPED_TRACE(longIR ? "7-bit IR" : "5-bit IR");
        EmulatedXScaleBoard board(longIR, {{4, 0x1BA00477}});
        const QString output = openOcdOn(
            board, {QString("jtag newtap xs cpu -irlen %1 -expected-id 0x29264013").arg(longIR ? 7 : 5),
                    "jtag newtap pre tap -irlen 4 -expected-id 0x1ba00477", "init", "irscan xs.cpu 0x09",
                    // Halt mode and reset trapped, in DCSR bits 3-34 of the scan.
                    "echo [drscan xs.cpu 36 0x200080000]", "echo [drscan xs.cpu 36 0]"});
        EXPECT_FALSE(output.contains("UNEXPECTED")) << output.toStdString();
        EXPECT_TRUE(output.contains("0x29264013")) << output.toStdString();
        std::vector<uint64_t> captures;
        auto it = QRegularExpression("^([0-9a-f]{9,10})\\s*$", QRegularExpression::MultilineOption).globalMatch(output);
        while (it.hasNext())
            captures.push_back(it.next().captured(1).toULongLong(nullptr, 16));
        EXPECT_EQ(captures, (std::vector<uint64_t>{0, 0x200080000})) << output.toStdString();
    }
}

} // namespace
