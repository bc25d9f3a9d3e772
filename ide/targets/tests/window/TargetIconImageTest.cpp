// The targets window's image of a probe: the theme's symbol of the probe, with a green tick only
// while connected.
#include "TargetIconImage.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

QImage image(const TargetIcon &icon)
{
    return TargetIconImage::draw(icon).pixmap(16, 16).toImage();
}

bool greenAt(const QImage &image, int x, int y)
{
    const QColor pixel = image.pixelColor(x, y);
    return pixel.alpha() > 128 && pixel.green() > 2 * pixel.red() && pixel.green() > 2 * pixel.blue();
}

TEST(TargetIconImageTest, AProbeSymbolCarriesTheTickOnlyWhileConnected)
{
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("breeze"));
    const QString usb = QStringLiteral("drive-removable-media-usb");
    const QImage disconnected = image(TargetIcon::probeSymbol(usb, false));
    const QImage connected = image(TargetIcon::probeSymbol(usb, true));
    EXPECT_EQ(connected.size(), QSize(16, 16));
    EXPECT_TRUE(greenAt(connected, 12, 11)) << "on the tick's long stroke";
    EXPECT_FALSE(greenAt(disconnected, 12, 11));
    const QImage printer = image(TargetIcon::probeSymbol(QStringLiteral("printer"), false));
    EXPECT_EQ(printer.size(), QSize(16, 16));
    EXPECT_NE(printer, disconnected) << "each probe shows its own symbol";
    EXPECT_NE(image(TargetIcon::connectionSign(true)), image(TargetIcon::connectionSign(false)));
}

} // namespace
