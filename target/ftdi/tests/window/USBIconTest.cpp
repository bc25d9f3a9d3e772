// The USB probes' target icon: the same symbol, with a green tick only while connected.
#include "FTD2xxAdapterModels.h"
#include "target/brisel/ARMUSBBriselTargetInterface.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

namespace {

bool greenAt(const QIcon &icon, int x, int y)
{
    const QColor pixel = icon.pixmap(16, 16).toImage().pixelColor(x, y);
    return pixel.alpha() > 128 && pixel.green() > 2 * pixel.red() && pixel.green() > 2 * pixel.blue();
}

TEST(USBIconTest, OnlyTheConnectedImageCarriesTheTick)
{
    const QIcon connected = FTD2xxARMTargetInterface::usbIcon(true);
    const QIcon disconnected = FTD2xxARMTargetInterface::usbIcon(false);
    EXPECT_EQ(connected.pixmap(16, 16).size(), QSize(16, 16));
    EXPECT_TRUE(greenAt(connected, 12, 11)) << "on the tick's long stroke";
    EXPECT_FALSE(greenAt(disconnected, 12, 11));

    // Targets that are not connected show the plain image.
    GenericFT2232TargetInterface ftdi(nullptr, false);
    ARMUSBBriselTargetInterface brisel(nullptr, false);
    const QImage plain = disconnected.pixmap(16, 16).toImage();
    EXPECT_EQ(ftdi.icon().pixmap(16, 16).toImage(), plain);
    EXPECT_EQ(brisel.icon().pixmap(16, 16).toImage(), plain);
}

} // namespace
