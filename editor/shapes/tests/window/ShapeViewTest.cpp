// Selecting and dragging the shapes of a diagram, dragging handles, and drawing connector curves
// from one shape's connector to another's.
#include <shapes/ShapeCanvas.h>
#include <shapes/ShapeObjectBezierCurve.h>
#include <shapes/ShapePage.h>
#include <shapes/ShapeRectangle.h>
#include <shapes/ShapeView.h>

#include <WindowScreenshot.h>

#include <PaintCount.h>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test gets its own canvas and a 300 by 240 view on it. A shape made with the canvas as its
// last argument appears in canvas.shapeList(), so tests create shapes with a bare new and leave
// them for TearDown() to clear. The mouse helpers deliver their events synchronously, so an
// expectation can follow at once.
struct ShapeViewTest : ::testing::Test {
    ShapeCanvas canvas;
    std::unique_ptr<ShapeView> view;
    void SetUp() override
    {
        view = std::make_unique<ShapeView>(&canvas, nullptr);
        view->resize(300, 240);
    }
    void TearDown() override
    {
        // The view goes first, so the canvas is cleared with no view left on it.
        view.reset();
        canvas.clear();
    }
    void press(QPoint at) { QTest::mousePress(view.get(), Qt::LeftButton, {}, at); }
    void moveTo(QPoint to)
    {
        QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
    }
    void release(QPoint at) { QTest::mouseRelease(view.get(), Qt::LeftButton, {}, at); }
    // The whole drag is one move and a release at the same point, so its distance has to pass the
    // ten-pixel threshold for a body to follow.
    void drag(QPoint from, QPoint to)
    {
        press(from);
        moveTo(to);
        release(to);
    }
    // New shapes go to the back of the list, so this is the newest shape if that is a curve, and
    // null if it is something else. The list must not be empty, since back() needs an element.
    ShapeObjectBezierCurve *lastCurve() const
    {
        return qobject_cast<ShapeObjectBezierCurve *>(canvas.shapeList().back());
    }
};

TEST_F(ShapeViewTest, AClickSelectsAHandleBeforeABodyAndAPageNever)
{
    auto *page = new ShapePage(0, 0, 300, 240, &canvas);
    auto *lower = new ShapeRectangle(10, 10, 60, 60, &canvas);
    auto *upper = new ShapeRectangle(65, 65, 40, 40, &canvas);
    QSignalSpy selections(view.get(), &ShapeView::shapeSelected);
    // The lower shape spans 10 to 70, so its corner grip sits at (70, 70), three pixels from the
    // press on each axis. The upper body spans 65 to 105 and covers the point too, yet the grip
    // wins.
    press({73, 73});
    EXPECT_EQ(view->selectedShape(), lower) << "the lower shape's corner grip, under the upper body";
    release({73, 73});
    press({90, 90});
    EXPECT_EQ(view->selectedShape(), upper);
    release({90, 90});
    press({200, 200});
    EXPECT_EQ(view->selectedShape(), nullptr) << "a page is never selected";
    release({200, 200});
    // One signal per press: lower, upper, then null for the press on the page.
    EXPECT_EQ(selections.count(), 3);
    drag({200, 200}, {250, 230});
    EXPECT_EQ(page->position(), QPoint(0, 0));
}

TEST_F(ShapeViewTest, ABodyFollowsTheMouseOnlyPastTenPixels)
{
    auto *box = new ShapeRectangle(10, 10, 60, 60, &canvas);
    press({30, 30});
    // The distance is the sum of both axes: 5 + 5 = 10 is still a click, 6 + 5 = 11 starts the
    // drag.
    moveTo({35, 35});
    EXPECT_EQ(box->position(), QPoint(10, 10)) << "a move of ten pixels is a click";
    moveTo({36, 35});
    // The box takes the whole offset from the press, 10 + 6 and 10 + 5, with nothing held back for
    // the threshold.
    EXPECT_EQ(box->position(), QPoint(16, 15));
    release({40, 45});
    EXPECT_EQ(box->position(), QPoint(20, 25)) << "the release is a last step";
    // This event still reports the left button as held, so only the view's own record that the
    // drag has ended keeps the box in place.
    moveTo({90, 90});
    EXPECT_EQ(box->position(), QPoint(20, 25)) << "nothing after the release";
}

// A shape the program destroys while a view has it selected, or is dragging it or a curve from
// it, leaves the view: the selection ends, and the next paint and mouse move reach nothing of it.
TEST_F(ShapeViewTest, AShapeDestroyedWhileSelectedOrDraggedLeavesTheView)
{
    // repaint() paints only a visible widget, so without an exposed window the paints after each
    // deletion would exercise nothing.
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QSignalSpy selections(view.get(), &ShapeView::shapeSelected);
    auto *box = new ShapeRectangle(10, 10, 60, 60, &canvas);
    press({30, 30});
    moveTo({50, 50});
    ASSERT_EQ(view->selectedShape(), box);
    delete box;
    EXPECT_EQ(view->selectedShape(), nullptr);
    ASSERT_EQ(selections.count(), 2);
    EXPECT_EQ(selections.last().at(0).value<ShapeObject *>(), nullptr);
    view->repaint();
    // The button is still down from the press on the deleted box, so this move would go on
    // dragging it if the view had kept the pointer.
    moveTo({70, 70});
    release({70, 70});

    // A curve being drawn from a connector goes with the shape it starts from.
    auto *from = new ShapeRectangle(20, 100, 60, 40, &canvas);
    // The rectangle starts at x 20 and is 60 wide, so (50, 100) is its top middle connector.
    press({50, 100});
    moveTo({150, 60});
    ASSERT_NE(lastCurve(), nullptr);
    ASSERT_EQ(view->selectedShape(), lastCurve());
    delete lastCurve();
    EXPECT_EQ(view->selectedShape(), nullptr);
    view->repaint();
    moveTo({160, 70});
    EXPECT_EQ(canvas.shapeList(), std::list<ShapeObject *>{from}) << "no second curve from the same press";
    release({160, 70});
}

TEST_F(ShapeViewTest, ACurveDrawnFromAConnectorTiesToTheConnectorItEndsOver)
{
    auto *from = new ShapeRectangle(20, 100, 60, 40, &canvas);
    auto *to = new ShapeRectangle(200, 160, 60, 40, &canvas);
    // Both points are top middles: 20 + 30 at y 100, and 200 + 30 at y 160.
    drag({50, 100}, {230, 160});
    ShapeObjectBezierCurve *curve = lastCurve();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(view->selectedShape(), curve);
    EXPECT_FALSE(curve->isMovable());
    EXPECT_EQ(curve->startConnection().target, from);
    EXPECT_EQ(curve->startConnection().targetIndex, 4);
    EXPECT_EQ(curve->endConnection().target, to);
    EXPECT_EQ(curve->endPoint(), QPoint(230, 160));
    // Each control point lies at least 20 pixels above its connector, which puts it at y 140 or
    // less for the end and y 80 or less for the start.
    EXPECT_LE(curve->secondControl().y(), 160 - 20) << "the end comes down into the top connector";
    EXPECT_NEAR(curve->secondControl().x(), 230, 1);
    EXPECT_LE(curve->firstControl().y(), 100 - 20);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->repaint();
    EXPECT_EQ(curve->pen().color(), QColor(Qt::black));

    // A curve whose end is let go in empty space keeps its end there, loses its caption and is red.
    new ShapeRectangle(20, 20, 60, 40, &canvas);
    drag({50, 20}, {150, 40});
    ShapeObjectBezierCurve *loose = lastCurve();
    ASSERT_NE(loose, curve);
    EXPECT_EQ(loose->endConnection().target, nullptr);
    EXPECT_EQ(loose->endPoint(), QPoint(150, 40));
    view->repaint();
    EXPECT_EQ(loose->pen().color(), QColor(Qt::red));

    // Dragging its end onto a connector ties it there.
    drag({150, 40}, {232, 162});
    // The mouse lets go at (232, 162), two pixels off on each axis; the end snaps to the
    // connector's own point.
    EXPECT_EQ(loose->endConnection().target, to);
    EXPECT_EQ(loose->endPoint(), QPoint(230, 160));
    saveWindowScreenshot(view.get());
}

TEST_F(ShapeViewTest, TabTogglesTheConnectorsAndTheArrowsMoveTheCaption)
{
    new ShapeRectangle(20, 100, 60, 40, &canvas);
    drag({50, 100}, {200, 40});
    ShapeObjectBezierCurve *curve = lastCurve();
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(view->connectorsShown());
    QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_FALSE(view->connectorsShown());
    QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_TRUE(view->connectorsShown());
    QTest::keyClick(view.get(), Qt::Key_Right);
    // The drawn curve is still selected, so the arrows reach it. Its caption starts at 25 and
    // moves by one per key: 26 after Right, then 24 after two Lefts.
    EXPECT_EQ(curve->captionPosition(), 26);
    QTest::keyClick(view.get(), Qt::Key_Left);
    QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_EQ(curve->captionPosition(), 24);

    // Clearing the canvas leaves the view with nothing selected.
    canvas.clear();
    EXPECT_EQ(view->selectedShape(), nullptr);
}

// Qt normally uses Tab to move the focus before a key handler sees it. The line edit gives the
// focus somewhere to go, so this fails if the view stops claiming the key. The canvas is declared
// before the window, so the view, a child of the window, is destroyed first.
TEST(ShapeView, TabReachesTheViewInAWindowWithOtherFocusWidgets)
{
    ShapeCanvas canvas;
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *view = new ShapeView(&canvas, &window);
    view->setGeometry(0, 30, 200, 100);
    window.resize(200, 130);
    window.show();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_FALSE(view->connectorsShown());
    EXPECT_FALSE(field->hasFocus());
    saveWindowScreenshot(&window);
}

TEST_F(ShapeViewTest, ADrawnCurveIsSelectedByItsLineButMovesOnlyByItsHandles)
{
    new ShapeRectangle(20, 100, 60, 40, &canvas);
    drag({50, 100}, {250, 100});
    ShapeObjectBezierCurve *curve = lastCurve();
    ASSERT_NE(curve, nullptr);
    // Drawing left the curve selected; clearing that makes the later selection the work of the
    // press on its line.
    view->setSelectedShape(nullptr);
    const QPoint middle = curve->curvePoint(25), start = curve->startPoint(), end = curve->endPoint();

    // Its line is hit; dragging it there selects it and moves nothing.
    drag(middle, middle + QPoint(30, 30));
    EXPECT_EQ(view->selectedShape(), curve);
    EXPECT_EQ(curve->startPoint(), start);
    EXPECT_EQ(curve->endPoint(), end);

    // Its second control point follows its handle.
    const QPoint control = curve->secondControl();
    drag(control, control + QPoint(0, 40));
    EXPECT_EQ(curve->secondControl(), control + QPoint(0, 40));
    EXPECT_EQ(curve->endPoint(), end);
}

TEST_F(ShapeViewTest, TabHidesTheConnectorMarksButNotTheSelectedShapesHandles)
{
    new ShapeRectangle(20, 40, 60, 40, &canvas);
    new ShapeRectangle(120, 40, 60, 40, &canvas);
    // grab() renders the view into an image even though it was never shown. Widget and image
    // coordinates agree at a device pixel ratio of 1.
    const auto pixel = [this](int x, int y) { return view->grab().toImage().pixelColor(x, y); };
    // The connectors sit at the top middles, (50, 40) and (150, 40).
    EXPECT_EQ(pixel(50, 40), QColor(Qt::blue));
    EXPECT_EQ(pixel(150, 40), QColor(Qt::blue));
    QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_NE(pixel(50, 40), QColor(Qt::blue));
    EXPECT_NE(pixel(150, 40), QColor(Qt::blue));
    EXPECT_NE(pixel(20, 40), QColor(Qt::green));

    // The middle of the first body, away from its corners and side middles, so the press selects
    // the shape without starting a curve.
    press({50, 60});
    release({50, 60});
    EXPECT_EQ(pixel(50, 40), QColor(Qt::blue)) << "the selected shape shows every handle";
    EXPECT_EQ(pixel(20, 40), QColor(Qt::green)) << "its corner grip too";
    EXPECT_NE(pixel(150, 40), QColor(Qt::blue));
}

TEST_F(ShapeViewTest, OnlyChangesRepaintTheViewsButASizeAlwaysDoes)
{
    auto *box = new ShapeRectangle(20, 20, 60, 40, &canvas);
    auto *curve = new ShapeObjectBezierCurve(&canvas);
    curve->setStartConnection(box, 4);
    curve->setEndConnection(box, 6);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    PaintCount counter;
    view->installEventFilter(&counter);
    // Paint requests are queued, so the first processEvents() flushes those left by earlier steps,
    // such as the bare setCaptionPosition() calls below, before the count is reset. The second
    // delivers what the change itself asked for.
    const auto repaints = [&](const std::function<void()> &change) {
        QApplication::processEvents();
        counter.count = 0;
        change();
        QApplication::processEvents();
        return counter.count > 0;
    };
    EXPECT_FALSE(repaints([&] { box->setPenWidth(box->pen().width()); })) << "the same width";
    EXPECT_TRUE(repaints([&] { box->setPenWidth(3); }));
    EXPECT_TRUE(repaints([&] { box->setSize(60, 40); })) << "the same size still repaints";
    EXPECT_FALSE(repaints([&] { box->setShadowColor(QColor()); }));
    // The keys stop at positions 1 and 50, so pressing outwards at either end changes nothing,
    // while the right key at 1 still moves the caption.
    curve->setCaptionPosition(1);
    EXPECT_FALSE(repaints([&] { curve->keyLeft(); })) << "the caption is at its first place";
    EXPECT_TRUE(repaints([&] { curve->keyRight(); }));
    curve->setCaptionPosition(50);
    EXPECT_FALSE(repaints([&] { curve->keyRight(); }));
}

TEST(ShapeView, HandleAnglesPointAwayFromTheSideHandles)
{
    // The expected values are multiples of 1.57079632675, a quarter turn with pi cut to
    // 3.1415926535: index 6 gives 3 * 1.57079632675 = 4.71238898025. EXPECT_DOUBLE_EQ allows only
    // a few units in the last place, so angles built from a full-precision pi would fail.
    EXPECT_DOUBLE_EQ(ShapeView::handleAngle(-1), 0.0);
    EXPECT_DOUBLE_EQ(ShapeView::handleAngle(4), 1.57079632675) << "top: the control lies above";
    EXPECT_DOUBLE_EQ(ShapeView::handleAngle(5), 3.1415926535);
    EXPECT_DOUBLE_EQ(ShapeView::handleAngle(6), 4.71238898025);
    EXPECT_DOUBLE_EQ(ShapeView::handleAngle(7), 6.283185307);
}

} // namespace
