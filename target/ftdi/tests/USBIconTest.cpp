// The USB probes' target icon: the same symbol, ticked only while connected.
#include "FTD2xxAdapterModels.h"
#include "target/brisel/ARMUSBBriselTargetInterface.h"

#include <gtest/gtest.h>

namespace {

// A bool decides between two icons here, so the inequality matters: without it the later
// comparisons would still hold if both states looked alike.
TEST(USBIconTest, TheUSBProbesShowOneSymbolTickedOnlyWhileConnected)
{
    const TargetIcon connected = FTD2xxARMTargetInterface::usbIcon(true);
    const TargetIcon disconnected = FTD2xxARMTargetInterface::usbIcon(false);
    EXPECT_EQ(connected, TargetIcon::probeSymbol(QStringLiteral("drive-removable-media-usb"), true));
    EXPECT_NE(connected, disconnected);

    GenericFT2232TargetInterface ftdi(nullptr, false);
    ARMUSBBriselTargetInterface brisel(nullptr, false);
    EXPECT_EQ(ftdi.icon(), disconnected);
    EXPECT_EQ(brisel.icon(), disconnected);
    // Switching an existing object shows that its icon follows the connection state instead of
    // being fixed at construction.
    ftdi.setConnected(true);
    EXPECT_EQ(ftdi.icon(), connected);
}

} // namespace
