// The wiggler target's icon: the parallel port's own symbol, not the USB probes', with the tick
// only while connected.
#include "target/ftdi/FTD2xxARMTargetInterface.h"
#include "target/wiggler/ARM20PinWigglerTargetInterface.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

namespace {

// Renders the icon so that two icons can be compared pixel by pixel, which QIcon itself does not
// offer.
QImage image(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}

TEST(WigglerIconTest, ThePortSymbolIsTickedOnlyWhileConnected)
{
    // Set before the first icon is made, because themed icons are looked up through these
    // settings.
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("breeze"));
    ARM20PinWigglerTargetInterface wiggler(nullptr, false);
    const QImage disconnected = image(wiggler.icon());
    EXPECT_EQ(disconnected.size(), QSize(16, 16));
    EXPECT_NE(disconnected, image(FTD2xxARMTargetInterface::usbIcon(false)));

    wiggler.setConnected(true);
    const QImage connected = image(wiggler.icon());
    // One pixel in the lower right quarter stands for the tick. It must be mostly opaque and
    // clearly green: (40, 160, 60) passes, as 160 exceeds both 80 and 120.
    const QColor tick = connected.pixelColor(12, 11);
    EXPECT_TRUE(tick.alpha() > 128 && tick.green() > 2 * tick.red() && tick.green() > 2 * tick.blue());
    EXPECT_NE(connected, disconnected);
    wiggler.setConnected(false);
    EXPECT_EQ(image(wiggler.icon()), disconnected);
}

} // namespace
