// Selecting and dragging the shapes of a diagram.
#include <shapes/ShapeCanvas.h>
#include <shapes/ShapeRectangle.h>
#include <shapes/ShapeView.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

TEST(ShapeView, AClickSelectsTheTopmostShapeAndOnlyAMovableOneFollowsTheMouse)
{
    ShapeCanvas canvas;
    ShapeView view(nullptr);
    view.resize(200, 200);
    ShapeRectangle box(10, 10, 60, 60, &canvas), connector(40, 40, 20, 20, &canvas);
    connector.setMovable(false);
    view.addShape(&box);
    view.addShape(&connector);
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    };

    drag({45, 45}, {95, 95});
    EXPECT_EQ(view.selectedShape(), &connector) << "the topmost shape under the pointer";
    EXPECT_EQ(connector.position(), QPoint(40, 40));
    EXPECT_EQ(box.position(), QPoint(10, 10));

    drag({15, 15}, {25, 35});
    EXPECT_EQ(view.selectedShape(), &box);
    EXPECT_EQ(box.position(), QPoint(20, 30));

    drag({150, 150}, {160, 160});
    EXPECT_EQ(view.selectedShape(), nullptr);
}
