// How the shapes draw themselves, their handles and their shadows, read back from the pixels of
// an image, and which points hit a connector curve.
#include <shapes/ShapeCanvas.h>
#include <shapes/ShapeCross.h>
#include <shapes/ShapeDiamond.h>
#include <shapes/ShapeObjectBezierCurve.h>
#include <shapes/ShapeObjectLine.h>
#include <shapes/ShapeOval.h>
#include <shapes/ShapePage.h>
#include <shapes/ShapeRectangle.h>
#include <shapes/ShapeStar.h>
#include <shapes/ShapeView.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// None of the shapes here is given cyan, so a cyan pixel means that nothing was painted there.
const QColor background(Qt::cyan);

// An image of the shapes painted in their order on a cyan ground.
QImage painted(std::initializer_list<ShapeObject *> shapes, QSize size = QSize(220, 220))
{
    // An opaque format, so read pixels equal plain colours; no smoothing is asked for, so edges
    // are whole pixels.
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    for (ShapeObject *shape : shapes)
        shape->paint(&painter);
    return image;
}

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// The star and the cross declare no handles of their own; a test gives them none.
template <class Base>
struct WithoutHandles : Base {
    using Base::Base;
    int handleCount() const override { return 0; }
    ShapeHandle handle(int) const override { return {}; }
};

// With each control on its own end the curve is a straight line. The ends are set first, since
// moving an end later would carry its control along. The curve is made with new and stays on the
// canvas.
ShapeObjectBezierCurve *straightCurve(ShapeCanvas *canvas, QPoint from, QPoint to)
{
    auto *curve = new ShapeObjectBezierCurve(canvas);
    curve->setStartPoint(from);
    curve->setEndPoint(to);
    curve->setFirstControl(from);
    curve->setSecondControl(to);
    return curve;
}

TEST(ShapePainting, OutlinesFillTheirBoxAndShadowsLieFiveBelowAndRight)
{
    ShapeCanvas canvas;
    ShapeRectangle box(0, 0, 10, 10, &canvas);
    box.setFillColor(Qt::yellow);
    ShapeDiamond diamond(20, 0, 10, 10, &canvas);
    ShapeRectangle shadowed(40, 40, 10, 10, &canvas);
    shadowed.setShadowColor(Qt::red);
    ShapeRectangle plain(80, 40, 10, 10, &canvas);
    ShapeOval oval(120, 40, 20, 10, &canvas);
    oval.setShadowColor(Qt::red);
    const QImage image = painted({&box, &diamond, &shadowed, &plain, &oval});

    // A 10 by 10 rectangle outlines the pixels 0 to 9.
    EXPECT_EQ(at(image, 0, 0), QColor(Qt::black));
    EXPECT_EQ(at(image, 9, 9), QColor(Qt::black));
    EXPECT_EQ(at(image, 5, 5), QColor(Qt::yellow));
    EXPECT_EQ(at(image, 10, 5), background);
    // The diamond's right vertex is at x = 10 of its box.
    EXPECT_EQ(at(image, 30, 5), QColor(Qt::black));
    EXPECT_EQ(at(image, 31, 5), background);
    EXPECT_EQ(at(image, 21, 1), background) << "outside the diamond, inside its box";

    // Filled without a pen, the shadow covers one pixel less than the stroked outline.
    EXPECT_EQ(at(image, 53, 53), QColor(Qt::red)) << "the shadow's far corner";
    EXPECT_EQ(at(image, 55, 53), background);
    EXPECT_EQ(at(image, 44, 54), background) << "the shadow starts five to the right";
    EXPECT_EQ(at(image, 94, 54), background) << "no shadow colour, no shadow";
    EXPECT_EQ(at(image, 135, 53), QColor(Qt::red)) << "an oval's shadow is the oval moved by (5, 5)";
    EXPECT_EQ(at(image, 130, 45), QColor(Qt::white)) << "the oval's own fill lies over it";

    // The hit test uses the whole box, 120 to 139 by 40 to 49, not the round edge of the oval.
    EXPECT_TRUE(oval.contains(QPoint(120, 40))) << "the box's corner hits the oval";
    EXPECT_TRUE(oval.contains(QPoint(139, 49)));
    EXPECT_FALSE(oval.contains(QPoint(140, 49)));
}

TEST(ShapePainting, StarsAndCrossesFollowTheirParameters)
{
    ShapeCanvas canvas;
    WithoutHandles<ShapeStar> star(0, 0, 40, 40, 4, &canvas);
    WithoutHandles<ShapeCross> cross(60.0, 0.0, 30.0, 30.0, &canvas);
    const QImage image = painted({&star, &cross});
    EXPECT_EQ(at(image, 20, 0), QColor(Qt::black)) << "vertex 0 is the top point";
    EXPECT_EQ(at(image, 39, 20), QColor(Qt::black)) << "the right point";
    EXPECT_EQ(at(image, 20, 20), QColor(Qt::white));
    // (32, 8) is 12 right of and 12 above the centre, far beyond the inner vertex, which is 4
    // right and 4 above (40 * 0.3 * 0.5 * 0.707, cut off).
    EXPECT_EQ(at(image, 32, 8), background) << "between two points, outside the inner radius";

    // Bars of 10 in a 30 by 30 box: the arms run from 10 to 19.
    EXPECT_EQ(at(image, 62, 2), background) << "a corner of the box is not the cross";
    EXPECT_EQ(at(image, 75, 2), QColor(Qt::white));
    EXPECT_EQ(at(image, 62, 15), QColor(Qt::white));
    EXPECT_EQ(at(image, 60, 10), QColor(Qt::black));
    EXPECT_EQ(at(image, 79, 29), QColor(Qt::black));
}

TEST(ShapePainting, APageHasItsOwnShadowAndAGridOfAFortiethOfItsWidth)
{
    ShapeCanvas canvas;
    ShapePage page(0, 0, 400, 100, &canvas);
    // Red must appear nowhere: the page paints its shadow in light grey.
    page.setShadowColor(Qt::red);
    const QImage image = painted({&page}, QSize(420, 120));
    const QColor grid(Qt::lightGray);
    // The sheet covers 0 to 399 by 0 to 99, so its shadow covers 4 to 403 by 3 to 102. (403, 102)
    // is its last pixel, while (404, 50) is beyond it and (2, 101) left of it.
    EXPECT_EQ(at(image, 403, 102), grid) << "the shadow lies (4, 3) off, whatever the shadow colour";
    EXPECT_EQ(at(image, 404, 50), background);
    EXPECT_EQ(at(image, 2, 101), background);
    EXPECT_EQ(at(image, 0, 0), QColor(Qt::black));
    EXPECT_EQ(at(image, 399, 99), QColor(Qt::black));

    // Spacing 10: horizontal lines at 0, 10, ..., 90 (0 lies under the outline); the rows between
    // them show grid pixels only on the vertical lines.
    QList<int> rows;
    // Columns divisible by 10 are left out, so a grey pixel found here belongs to a horizontal
    // line. The lines are dotted, so a whole row is searched rather than one pixel, and the break
    // lists each row once.
    for (int y = 1; y < 99; ++y)
        for (int x = 1; x < 399; ++x)
            if (x % 10 != 0 && at(image, x, y) == grid) {
                rows << y;
                break;
            }
    EXPECT_EQ(rows, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
    int verticals = 0;
    // The same search turned round: rows divisible by 10 are left out. Of 40 columns, 0 to 390,
    // the one at 0 is painted over by the outline, which leaves 39.
    for (int x = 0; x < 400; ++x)
        for (int y = 1; y < 99; ++y)
            if (y % 10 != 0 && at(image, x, y) == grid) {
                EXPECT_EQ(x % 10, 0) << x;
                ++verticals;
                break;
            }
    EXPECT_EQ(verticals, 39) << "the line at 0 lies under the outline";

    // A sheet narrower than 40 pixels has a spacing of 0: no grid at all.
    ShapePage narrow(0, 0, 30, 30, &canvas);
    const QImage small = painted({&narrow}, QSize(40, 40));
    for (int y = 1; y < 29; ++y)
        for (int x = 1; x < 29; ++x)
            ASSERT_EQ(at(small, x, y), QColor(Qt::white)) << x << "," << y;
}

TEST(ShapePainting, ArrowsEndInAHeadAndACurvesCaptionSitsOnItsNamedPoint)
{
    ShapeCanvas canvas;
    ShapeObjectBezierCurve *curve = straightCurve(&canvas, QPoint(20, 100), QPoint(180, 100));
    curve->setText(QStringLiteral("Go"));
    WithoutHandles<ShapeObjectLine> line(&canvas);
    line.setStartPoint(QPoint(20, 20));
    line.setEndPoint(QPoint(120, 20));
    const QImage image = painted({curve, &line});

    // The heads: (180, 100) back to (171, 97)..(171, 103), filled.
    EXPECT_EQ(at(image, 174, 102), QColor(Qt::black));
    // 6 back from the tip at (120, 20) the head reaches 2 to each side (6 / 9 * 3), so 2 below the
    // line is black and 6 below is outside.
    EXPECT_EQ(at(image, 114, 22), QColor(Qt::black));
    EXPECT_EQ(at(image, 114, 26), background);

    // The box of the tool-tip colour is centred on the curve's point at t = 0.5.
    const QColor tip = QToolTip::palette().color(QPalette::Active, QPalette::Base);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) == tip && y > 50)
                box |= QRect(x, y, 1, 1);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_EQ(curve->curvePoint(25), QPoint(100, 100));
    // The caption's size depends on the font, and an even size has no middle pixel, so one pixel
    // off is allowed.
    EXPECT_LE(std::abs(box.center().x() - 100), 1) << box.x() << "," << box.width();
    EXPECT_LE(std::abs(box.center().y() - 100), 1) << box.y() << "," << box.height();
    EXPECT_EQ(at(image, box.left() - 1, box.center().y()), QColor(Qt::lightGray)) << "its frame";
}

TEST(ShapePainting, ACurveIsHitWithinTenPixelsOfItsPointsPastTheStart)
{
    ShapeCanvas canvas;
    ShapeObjectBezierCurve *curve = straightCurve(&canvas, QPoint(0, 100), QPoint(200, 100));
    EXPECT_EQ(curve->curvePoint(50), QPoint(200, 100));
    // Each construction step is truncated: the first point past the start is at x 3 or 4.
    const QPoint first = curve->curvePoint(1);
    // Each point is hit from 10 before it to 9 after it in both directions: beside the end at x
    // 200, 209 hits and 210 misses, and above it y 90 hits and 89 misses. The left limit is
    // measured from the first point past the start, not from the start.
    const struct {
        QPoint point;
        bool hits;
    } cases[] = {
        {{209, 100}, true},  {{210, 100}, false}, {{200, 109}, true}, {{200, 110}, false},
        {{190, 90}, true},   {{189, 89}, false},  {first - QPoint(10, 0), true},  {first - QPoint(11, 0), false},
        {{100, 100}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(curve->contains(c.point), c.hits) << c.point.x() << "," << c.point.y();
}

TEST(ShapePainting, EachHandleKindHasItsMarker)
{
    ShapeCanvas canvas;
    ShapeRectangle box(0, 0, 10, 10, &canvas);
    QImage image(QSize(120, 30), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    const struct {
        int kind;
        QPoint centre;
    } markers[] = {{ShapeHandle::HandleControlPoint, {10, 10}},
                   {ShapeHandle::HandleEndPoint, {30, 10}},
                   {ShapeHandle::HandleParameter, {50, 10}},
                   {ShapeHandle::HandleConnector, {70, 10}},
                   {ShapeHandle::HandleTopLeft, {90, 10}}};
    for (const auto &m : markers)
        box.drawHandle(&painter, ShapeHandle{m.centre, m.kind});
    painter.end();
    const auto pixel = [&](QPoint p) { return at(image, p.x(), p.y()); };
    const QPoint dx(1, 0), dy(0, 1);

    EXPECT_EQ(pixel(QPoint(10, 10)), QColor(Qt::green)) << "control point: a green disc";
    // A corner 3 out both ways: the end point's square reaches its own at (27, 7), the disc does
    // not.
    EXPECT_EQ(pixel(QPoint(7, 7)), background) << "round, not square";
    EXPECT_EQ(pixel(QPoint(30, 10)), QColor(Qt::black)) << "end point: a cross in a square";
    // Green between the arms, so the cross stands upright.
    EXPECT_EQ(pixel(QPoint(32, 12)), QColor(Qt::green));
    EXPECT_EQ(pixel(QPoint(27, 7)), QColor(Qt::black));
    EXPECT_EQ(pixel(QPoint(50, 10)), QColor(Qt::green)) << "parameter: a chequered square without a frame";
    // The colours alternate: the centre is green, its neighbour black, and the corner at (-3, -3)
    // green again, where a frame would be black.
    EXPECT_EQ(pixel(QPoint(50, 10) + dx), QColor(Qt::black));
    EXPECT_EQ(pixel(QPoint(47, 7)), QColor(Qt::green));
    EXPECT_EQ(pixel(QPoint(70, 10)), QColor(Qt::blue)) << "connector: a blue cross edged in white";
    // The pixel right below the middle is not blue, so this cross is diagonal.
    EXPECT_EQ(pixel(QPoint(70, 10) + dy), QColor(Qt::white));
    EXPECT_EQ(pixel(QPoint(90, 10)), QColor(Qt::green)) << "any other: a framed square";
    EXPECT_EQ(pixel(QPoint(93, 13)), QColor(Qt::black));
    EXPECT_EQ(pixel(QPoint(94, 10)), background);

    // A curve's control arms are dotted green lines from its ends.
    ShapeObjectBezierCurve curve(&canvas);
    // The first arm runs along row 10 from x 10 to 110; the second has no length, as its control
    // lies on the end.
    curve.setStartPoint(QPoint(10, 10));
    curve.setFirstControl(QPoint(110, 10));
    curve.setEndPoint(QPoint(10, 25));
    curve.setSecondControl(QPoint(10, 25));
    QImage arms(QSize(120, 30), QImage::Format_RGB32);
    arms.fill(background);
    QPainter armPainter(&arms);
    // A mask of 0 picks no handle, so only the arms are drawn and no marker colours the row.
    curve.drawHandles(&armPainter, 0);
    armPainter.end();
    int green = 0;
    // 80 pixels are looked at: a solid line would make all of them green, a dotted one fewer.
    for (int x = 20; x < 100; ++x)
        green += at(arms, x, 10) == QColor(Qt::green);
    EXPECT_GT(green, 10) << "the arm is drawn";
    EXPECT_LT(green, 80) << "and dotted";
}

} // namespace
