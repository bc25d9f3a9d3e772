// Fill styles: the built-in table's borders and text colours, equality and the painted badge.
#include <gui/paint/FillStyle.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(FillStyleTest, BuiltInStylesAndTheirSides)
{
    const FillStyle bordered(0x0F00 | 1);
    for (int side : {FillStyle::Left, FillStyle::Right, FillStyle::Top, FillStyle::Bottom})
        EXPECT_EQ(bordered.borderColor(side), QColor(167, 29, 35)) << side;
    EXPECT_EQ(bordered.textColor(), QColor(Qt::white));
    EXPECT_FALSE(FillStyle(1).borderColor(FillStyle::Left).isValid());
    EXPECT_TRUE(FillStyle(27).borderColor(FillStyle::Bottom).isValid()) << "all sides whatever the bits";
    const FillStyle top(40 | 0xF00);
    EXPECT_TRUE(top.borderColor(FillStyle::Top).isValid());
    EXPECT_FALSE(top.borderColor(FillStyle::Left).isValid());
    FillStyle kept(28 | 0xF00);
    kept.setStyle(35);
    EXPECT_EQ(kept.borderColor(FillStyle::Left), QColor(125, 162, 206)) << "35 sets no border";
    EXPECT_EQ(FillStyle(58).style(), 54);
    EXPECT_TRUE(FillStyle(0).isNull());
    FillStyle a(QColor(1, 2, 3), Qt::black);
    FillStyle b;
    b.setGradientColor(QColor(1, 2, 3), 0);
    b.setTextColor(Qt::black);
    EXPECT_EQ(a, b) << "equal colours whatever the id";
    EXPECT_NE(a, FillStyle(33));
}

TEST(FillStyleTest, ProgressBadgePaintsOnlyItsFraction)
{
    QImage image(200, 40, QImage::Format_RGB32);
    auto badge = [&](double fraction) {
        image.fill(Qt::white);
        QPainter p(&image);
        return FillStyle(35).paintText(&p, "", QFont(), QRect(0, 0, 200, 40), Qt::AlignLeft | Qt::AlignTop, fraction,
                                       50, 5, 0, 100);
    };
    const QRect whole = badge(-1);
    EXPECT_EQ(whole.width(), 100);
    EXPECT_EQ(image.pixel(90, 5), QColor(110, 202, 98).rgb());
    badge(0.5);
    EXPECT_EQ(image.pixel(40, 5), QColor(110, 202, 98).rgb());
    EXPECT_EQ(image.pixel(60, 5), QColor(Qt::white).rgb());
    badge(1.5);
    EXPECT_EQ(image.pixel(90, 5), QColor(110, 202, 98).rgb());
}

TEST(FillStyleTest, OutlinesNeedFourEqualBordersWhileSquareEdgesDrawEachSide)
{
    auto paint = [](const FillStyle &style, int radius) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        style.paint(&p, QRectF(2, 2, 36, 16), true, radius);
        return image;
    };
    FillStyle flat(QColor(Qt::white), QColor());
    flat.setBorderColor(FillStyle::AllSides, Qt::black);
    EXPECT_LT(qGray(paint(flat, 4).pixel(20, 2)), 250) << "four equal borders outline the rounded badge";
    flat.setBorderColor(FillStyle::Right, Qt::red);
    EXPECT_EQ(paint(flat, 4).pixel(20, 2), qRgb(255, 255, 255)) << "unequal borders: no outline";
    const QImage square = paint(flat, 0);
    EXPECT_LT(qGray(square.pixel(20, 2)), 200) << "square corners draw the top edge";
    EXPECT_GT(qRed(square.pixel(38, 10)), 200) << "and the red right edge on its own";
    EXPECT_LT(qGreen(square.pixel(38, 10)), 200);
}
