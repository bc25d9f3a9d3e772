// The wiggler target's icon: its own pictures, not the USB probes' symbol, the connected one only
// while connected.
#include "target/ftdi/FTD2xxARMTargetInterface.h"
#include "target/wiggler/ARM20PinWigglerTargetInterface.h"

#include <gtest/gtest.h>

namespace {

TEST(WigglerIconTest, ShowsItsConnectedPictureOnlyWhileConnected)
{
    const TargetIcon disconnected = TargetIcon::ownImage(QStringLiteral(":/target/wiggler/wiggler-disconnected.png"));
    const TargetIcon connected = TargetIcon::ownImage(QStringLiteral(":/target/wiggler/wiggler-connected.png"));
    ARM20PinWigglerTargetInterface wiggler(nullptr, false);
    EXPECT_EQ(wiggler.icon(), disconnected);
    EXPECT_NE(wiggler.icon(), FTD2xxARMTargetInterface::usbIcon(false));
    wiggler.setConnected(true);
    EXPECT_EQ(wiggler.icon(), connected);
    wiggler.setConnected(false);
    EXPECT_EQ(wiggler.icon(), disconnected);
}

} // namespace
