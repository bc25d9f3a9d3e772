// The downloads list's progress meter: a frame without corner pixels, the bar rounded up to whole
// pixels, only the track while nothing is known or done.
#include <gui/paint/FillStyle.h>
#include <gui/paint/ProgressMeter.h>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QImage meter(int total, int done)
{
    QImage image(40, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    drawProgressMeter(&p, 4, 2, 32, 8, total, done);
    return image;
}
} // namespace

TEST(ProgressMeter, FramesTheTrackAndFillsTheDoneShareRoundedUp)
{
    const QColor frame(163, 163, 163);
    const QImage third = meter(3, 1);
    EXPECT_EQ(third.pixelColor(4, 2), QColor(Qt::white)) << "corner left out";
    EXPECT_EQ(third.pixelColor(35, 9), QColor(Qt::white)) << "corner left out";
    EXPECT_EQ(third.pixelColor(5, 2), frame);
    EXPECT_EQ(third.pixelColor(4, 5), frame);
    EXPECT_EQ(third.pixelColor(35, 5), frame);
    // 1 of 3 of the 30-pixel interior: 10 pixels of bar, from x 5 to 14.
    const QColor bar = third.pixelColor(5, 5);
    const QColor track = third.pixelColor(15, 5);
    EXPECT_NE(bar, track);
    EXPECT_EQ(third.pixelColor(14, 5), bar);
    EXPECT_EQ(third.pixelColor(34, 5), track);

    // Nothing known, nothing done: all track; more than the total: all bar.
    for (const QImage &none : {meter(0, 5), meter(10, 0)})
        for (int x : {5, 20, 34})
            EXPECT_EQ(none.pixelColor(x, 5), track) << x;
    const QImage over = meter(3, 7);
    EXPECT_EQ(over.pixelColor(34, 5), bar);
    EXPECT_EQ(over.pixelColor(35, 5), frame);
    // 1 of 100 still shows a pixel.
    EXPECT_EQ(meter(100, 1).pixelColor(5, 5), bar);
    EXPECT_EQ(meter(100, 1).pixelColor(6, 5), track);
}
