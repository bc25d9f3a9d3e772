// The targets window's image of a probe: the theme's symbol of the probe, or the probe's own
// picture, with a green tick only while connected.
#include "TargetIconImage.h"

#include "target/wiggler/ARM20PinWigglerTargetInterface.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Drawn at 16 by 16, the size that the pixel positions in these tests refer to.
QImage image(const TargetIcon &icon)
{
    return TargetIconImage::draw(icon).pixmap(16, 16).toImage();
}

// A pixel counts as green when it is more than half opaque and its green is over twice both its
// red and its blue. (40, 160, 60) passes with 160 > 80 and 160 > 120; a grey pixel of any
// brightness fails.
bool greenAt(const QImage &image, int x, int y)
{
    const QColor pixel = image.pixelColor(x, y);
    return pixel.alpha() > 128 && pixel.green() > 2 * pixel.red() && pixel.green() > 2 * pixel.blue();
}

TEST(TargetIconImageTest, AProbeSymbolCarriesTheTickOnlyWhileConnected)
{
    // The symbols come from the system's Breeze theme, so the first test needs that theme
    // installed in this folder.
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
    // The two signs are compared as pictures only: they must differ.
    EXPECT_NE(image(TargetIcon::connectionSign(true)), image(TargetIcon::connectionSign(false)));
}

TEST(TargetIconImageTest, TheWigglersOwnPicturesShowWhateverTheIconTheme)
{
    // A theme that does not exist can supply no symbol, so whatever is drawn below is the probe's
    // own picture.
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    ARM20PinWigglerTargetInterface wiggler(nullptr, false);
    const QIcon disconnected = TargetIconImage::draw(wiggler.icon());
    wiggler.setConnected(true);
    // The icon is asked for again, because icon() follows the state at the time of the call.
    const QIcon connected = TargetIconImage::draw(wiggler.icon());
    for (const QIcon &icon : {disconnected, connected}) {
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
        EXPECT_GT(icon.pixmap(16, 16).toImage().pixelColor(8, 4).alpha(), 128) << "the plug is drawn";
    }
    EXPECT_TRUE(greenAt(connected.pixmap(16, 16).toImage(), 12, 11)) << "on the tick's long stroke";
    EXPECT_FALSE(greenAt(disconnected.pixmap(16, 16).toImage(), 12, 11));
    // The theme name belongs to the whole process and is cleared for the tests that follow.
    QIcon::setThemeName(QString());
}

} // namespace
