// The downloads list's progress meter: a frame without corner pixels, the bar rounded up to whole
// pixels, only the track while nothing is known or done.
#include <gui/paint/FillStyle.h>
#include <gui/paint/ProgressMeter.h>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QImage meter(int total, int done, int width = 32)
{
    QImage image(width + 8, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    drawProgressMeter(&p, 4, 2, width, 8, total, done);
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
    // The bar's length in pixels is the done share rounded up, exactly: 1 of 100 still shows a
    // pixel, and shares that are whole numbers get no extra one.
    struct Case {
        int total, done, width, pixels;
    } cases[] = {{100, 1, 32, 1}, {14, 9, 100, 63}, {3, 2, 32, 20}, {7, 3, 100, 42}, {1000000, 999, 1002, 1}};
    for (const Case &c : cases) {
        const QImage image = meter(c.total, c.done, c.width);
        EXPECT_EQ(image.pixelColor(4 + c.pixels, 5), bar) << c.done << " of " << c.total;
        EXPECT_EQ(image.pixelColor(5 + c.pixels, 5), track) << c.done << " of " << c.total;
    }
}
