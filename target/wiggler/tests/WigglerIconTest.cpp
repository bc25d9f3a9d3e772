// The wiggler target's icon: the parallel port's own symbol, not the USB probes', with the tick
// only while connected.
#include "target/ftdi/FTD2xxARMTargetInterface.h"
#include "target/wiggler/ARM20PinWigglerTargetInterface.h"

#include <gtest/gtest.h>

namespace {

TEST(WigglerIconTest, ThePortSymbolIsTickedOnlyWhileConnected)
{
    ARM20PinWigglerTargetInterface wiggler(nullptr, false);
    EXPECT_EQ(wiggler.icon(), TargetIcon::probeSymbol(QStringLiteral("printer"), false));
    EXPECT_NE(wiggler.icon(), FTD2xxARMTargetInterface::usbIcon(false));
    wiggler.setConnected(true);
    EXPECT_EQ(wiggler.icon(), TargetIcon::probeSymbol(QStringLiteral("printer"), true));
    wiggler.setConnected(false);
    EXPECT_EQ(wiggler.icon(), TargetIcon::probeSymbol(QStringLiteral("printer"), false));
}

} // namespace
