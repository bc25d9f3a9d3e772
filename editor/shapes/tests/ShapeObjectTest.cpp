// The diagram's shapes: defaults, moving with their children, handles of each kind, the connector
// curve's ties and caption, the canvas's bookkeeping and the saved form.
#include <shapes/ShapeCanvas.h>
#include <shapes/ShapeCross.h>
#include <shapes/ShapeDiamond.h>
#include <shapes/ShapeObjectBezierCurve.h>
#include <shapes/ShapeOval.h>
#include <shapes/ShapePage.h>
#include <shapes/ShapeRectangle.h>
#include <shapes/ShapeStar.h>

#include <QDomDocument>
#include <QPointer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The star and the cross declare no handles of their own; a test gives them none.
template <class Base>
struct WithoutHandles : Base {
    using Base::Base;
    int handleCount() const override { return 0; }
    ShapeHandle handle(int) const override { return {}; }
};

TEST(ShapeObject, EachKindStartsWithItsDefaults)
{
    // The canvas is declared first so that it is destroyed last: the shapes on the stack leave it
    // while it still exists.
    ShapeCanvas canvas;
    ShapeRectangle box(&canvas);
    EXPECT_TRUE(box.isMovable());
    EXPECT_TRUE(box.spareFlag());
    box.setSpareFlag(false);
    EXPECT_FALSE(box.spareFlag());
    EXPECT_EQ(box.brush(), QBrush(Qt::white));
    EXPECT_FALSE(box.shadowColor().isValid());
    EXPECT_FALSE(box.id().isNull());
    EXPECT_EQ(box.shapeType(), 1024);
    EXPECT_EQ(canvas.shapeList(), std::list<ShapeObject *>{&box});
    // The constructor has registered the box already, so a second call must not list it twice.
    canvas.addShape(&box);
    EXPECT_EQ(canvas.shapeList().size(), 1u) << "registered once";

    box.setFillColor(Qt::red);
    EXPECT_EQ(box.brush(), QBrush(Qt::red));
    box.setSize(10, 20);
    EXPECT_EQ(box.centre(), QPoint(5, 10));

    ShapeOval oval(1, 2, 30, 40, &canvas);
    EXPECT_EQ(oval.pen().style(), Qt::DashLine);
    EXPECT_EQ(oval.pen().color(), QColor(Qt::gray));
    EXPECT_EQ(oval.pen().width(), 3);
    oval.setStart(true);
    EXPECT_EQ(oval.pen().color(), QColor("#00c000"));

    ShapePage page(0, 0, 100, 100, &canvas);
    EXPECT_EQ(page.shapeType(), 1026);
    EXPECT_EQ(page.handleCount(), 0);
    EXPECT_EQ(page.handle(0).kind, ShapeHandle::HandleNone);
}

TEST(ShapeObject, MovingAShapeMovesEveryShapeBelowIt)
{
    ShapeCanvas canvas;
    // Made with new because canvas.clear() destroys the shapes it lists.
    auto *parent = new ShapeRectangle(10, 10, 50, 50, &canvas);
    auto *child = new ShapeRectangle(20, 20, 10, 10, &canvas);
    auto *grandchild = new ShapeOval(22, 24, 4, 4, &canvas);
    parent->addChild(child);
    child->addChild(grandchild);
    EXPECT_EQ(grandchild->parentShape(), child);
    // Moving by (7, -3) must carry both levels: the child from (20, 20) to (27, 17), the
    // grandchild from (22, 24) to (29, 21).
    parent->setX(parent->x() + 7);
    parent->setY(parent->y() - 3);
    EXPECT_EQ(child->position(), QPoint(27, 17));
    EXPECT_EQ(grandchild->position(), QPoint(29, 21));

    // A child destroyed alone leaves its parent; clearing destroys each remaining shape once.
    delete grandchild;
    EXPECT_TRUE(child->childShapes().isEmpty());
    EXPECT_EQ(canvas.shapeList().size(), 2u);
    canvas.clear();
    EXPECT_TRUE(canvas.shapeList().empty());

    // A parent that is not on the canvas is not the canvas's to destroy: only its listed child goes.
    ShapeRectangle outsider(nullptr);
    // The QPointer turns null when its object is destroyed, which shows the deletion without
    // touching freed memory. The outsider has no canvas, lives on the stack and must only lose its
    // child.
    QPointer<ShapeObject> listedChild = new ShapeRectangle(&canvas);
    outsider.addChild(listedChild);
    canvas.clear();
    EXPECT_TRUE(listedChild.isNull());
    EXPECT_TRUE(outsider.childShapes().isEmpty());
    EXPECT_TRUE(canvas.shapeList().empty());
}

TEST(ShapeObject, BoxesHaveEightGripsAndARectanglesTopMiddleIsAConnector)
{
    ShapeCanvas canvas;
    ShapeRectangle box(10, 20, 40, 30, &canvas);
    ShapeDiamond diamond(10, 20, 40, 30, &canvas);
    ShapeOval oval(10, 20, 40, 30, &canvas);
    // Corners first (top left, bottom left, top right, bottom right), then the top, right, bottom
    // and left middles. The far edges are x plus width and y plus height, 50 and 50, not one pixel
    // less; the middles are 10 + 40 / 2 = 30 and 20 + 30 / 2 = 35. The kinds are plain numbers, so
    // a renumbered enumerator fails here.
    const struct
    {
        QPoint position;
        int kind;
    } grips[] = {{{10, 20}, 4}, {{10, 50}, 6}, {{50, 20}, 5}, {{50, 50}, 7},
                 {{30, 20}, 11}, {{50, 35}, 3}, {{30, 50}, 1}, {{10, 35}, 2}};
    ASSERT_EQ(box.handleCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(box.handle(i).position, grips[i].position) << i;
        EXPECT_EQ(box.handle(i).kind, grips[i].kind) << i;
        // A diamond has a rectangle's grips except at 4, where it has an ordinary top grip in
        // place of the connector.
        EXPECT_EQ(diamond.handle(i).kind, i == 4 ? ShapeHandle::HandleTop : grips[i].kind) << i;
    }
    EXPECT_EQ(box.handle(8).kind, ShapeHandle::HandleNone);
    EXPECT_EQ(box.handle(8).position, QPoint(0, 0));
    EXPECT_EQ(oval.handleCount(), 4);
    EXPECT_EQ(oval.handle(3).kind, ShapeHandle::HandleBottomRight);
    EXPECT_EQ(oval.handle(4).kind, ShapeHandle::HandleNone);
    box.moveHandle(3, QPoint(90, 90));
    EXPECT_EQ(box.width(), 40) << "a box's grips move nothing";
}

TEST(ShapeObject, ACurvesEndsFollowTheirTargetsAndItsControlsFollowTheEnds)
{
    ShapeCanvas canvas;
    auto *state = new ShapeRectangle(100, 100, 40, 20, &canvas);
    ShapeObjectBezierCurve curve(&canvas);
    curve.setStartPoint(QPoint(10, 10));
    // Set after the start point, because a later move of the start carries the control along: 5 to
    // the right takes (20, 30) to (25, 30).
    curve.setFirstControl(QPoint(20, 30));
    curve.setEndPoint(QPoint(50, 50));
    curve.setSecondControl(QPoint(40, 40));
    EXPECT_EQ(curve.firstControl(), QPoint(20, 30));
    curve.setStartPoint(QPoint(15, 10));
    EXPECT_EQ(curve.firstControl(), QPoint(25, 30)) << "the control moves with its end";

    // Connector 4 lies at 100 + 40 / 2 = 120 on the top edge. The control keeps its offset of (10,
    // 20) from the start and so reads (130, 120).
    curve.connectHandle(0, state, 4);
    EXPECT_EQ(curve.startPoint(), QPoint(120, 100)) << "the target's connector, not the stored point";
    EXPECT_EQ(curve.firstControl(), QPoint(130, 120));
    EXPECT_EQ(curve.startConnection().target, state);
    // The curve must drop its tie when the target dies; its stored start was kept beneath the tie.
    delete state;
    EXPECT_EQ(curve.startConnection().target, nullptr);
    EXPECT_EQ(curve.startPoint(), QPoint(15, 10)) << "the stored point again";
    // Handle 0 of the curve is its start at (15, 10); following such a tie would move the end
    // there.
    curve.setEndConnection(&curve, 0);
    EXPECT_EQ(curve.endPoint(), QPoint(50, 50)) << "a curve tied to itself keeps its point";
    // A curve has handles 0 to 3 only.
    for (int index : {-1, 4}) {
        curve.moveHandle(index, QPoint(99, 99));
        curve.connectHandle(index, &curve, 0);
    }
    EXPECT_EQ(curve.startPoint(), QPoint(15, 10));
    EXPECT_EQ(curve.endPoint(), QPoint(50, 50));

    const struct
    {
        int set, stored;
    } positions[] = {{0, 1}, {60, 50}, {30, 30}};
    for (const auto &each : positions) {
        curve.setCaptionPosition(each.set);
        EXPECT_EQ(curve.captionPosition(), each.stored) << each.set;
    }
    // The keys step by one and stop at the limits: right at 50 and left at 1 change nothing.
    curve.setCaptionPosition(50);
    curve.keyRight();
    EXPECT_EQ(curve.captionPosition(), 50);
    curve.setCaptionPosition(1);
    curve.keyLeft();
    EXPECT_EQ(curve.captionPosition(), 1);
    curve.keyRight();
    EXPECT_EQ(curve.captionPosition(), 2);
}

TEST(ShapeObject, StarAndCrossFollowTheirParameterHandles)
{
    ShapeCanvas canvas;
    WithoutHandles<ShapeStar> star(0, 0, 100, 100, 5, &canvas);
    EXPECT_DOUBLE_EQ(star.innerRadiusRatio(), 0.3);
    // The handle is 10 right of the middle at x 50. Dividing by sin(pi / 5), about 0.588, turns
    // this into a radius of 17, a share of 0.34 of the half width 50.
    star.moveHandle(8, QPoint(60, 0));
    EXPECT_NEAR(star.innerRadiusRatio(), 2.0 * 10 / std::sin(6.283185307 / 10) / 100, 1e-9);
    star.moveHandle(8, QPoint(10, 0));
    EXPECT_DOUBLE_EQ(star.innerRadiusRatio(), 0.0) << "never below nothing";
    // Zero points and zero width would each divide by zero; the move returns early and the default
    // stays.
    WithoutHandles<ShapeStar> flat(0, 0, 0, 100, 0, &canvas);
    flat.moveHandle(8, QPoint(60, 0));
    EXPECT_DOUBLE_EQ(flat.innerRadiusRatio(), 0.3) << "no points or width: nothing to follow";

    // Fractions are cut off: the box is 90 by 60 at (10, 20), and the bars start at a third of it,
    // 30 and 20.
    WithoutHandles<ShapeCross> cross(10.7, 20.2, 90.9, 60.5, &canvas);
    EXPECT_EQ(cross.position(), QPoint(10, 20));
    EXPECT_DOUBLE_EQ(cross.barWidth(), 30);
    EXPECT_DOUBLE_EQ(cross.barHeight(), 20);
    // x 30 is 20 in from the left edge at 10, and the bar loses that on both sides: 90 - 40 = 50.
    cross.moveHandle(8, QPoint(30, 0));
    EXPECT_DOUBLE_EQ(cross.barWidth(), 90 - 2 * 20);
    // The inset stops at half the width, 45, which leaves a bar of 0.
    cross.moveHandle(8, QPoint(500, 0));
    EXPECT_DOUBLE_EQ(cross.barWidth(), 90 - 2 * 45) << "clamped to the middle";
    cross.moveHandle(9, QPoint(0, 0));
    EXPECT_DOUBLE_EQ(cross.barHeight(), 60) << "clamped to the top";
}

TEST(ShapeObject, TheSavedFormWritesStatesTheirChildrenAndTiedTransitions)
{
    ShapeCanvas canvas;
    ShapeOval idle(10, 20, 30, 40, &canvas);
    idle.setStart(true);
    auto *first = new ShapeOval(&canvas), *second = new ShapeOval(&canvas);
    idle.addChild(first);
    idle.addChild(second);
    ShapeObjectBezierCurve curve(&canvas);
    curve.setStartPoint(QPoint(1, 2));
    curve.setEndPoint(QPoint(7, 8));
    // Only the end, handle 3, is tied, to the oval's top right corner at x 10 + 30 = 40; this
    // gives one connect element.
    curve.connectHandle(3, &idle, 2);
    ShapeRectangle box(&canvas);

    QDomDocument document;
    QDomElement root = document.createElement("diagram");
    document.appendChild(root);
    // The two children are not saved themselves, yet idle writes a link to each; the box adds
    // nothing.
    for (ShapeObject *shape : std::vector<ShapeObject *>{&idle, &curve, &box})
        shape->save(document, root);
    QStringList tags;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    EXPECT_EQ(tags, QStringList({"state", "child", "child", "bezier", "connect"}));
    const QDomElement state = root.firstChildElement("state");
    EXPECT_EQ(state.attribute("id"), idle.id().toString());
    EXPECT_EQ(state.attribute("width"), "30");
    EXPECT_EQ(state.attribute("start"), "1");
    EXPECT_EQ(root.firstChildElement("child").attribute("target"), first->id().toString());
    const QDomElement bezier = root.firstChildElement("bezier");
    EXPECT_EQ(bezier.attribute("startx"), "1");
    EXPECT_EQ(bezier.attribute("endx"), "40") << "the tied end is the target's handle";
    EXPECT_EQ(bezier.attribute("captionpos"), "25");
    const QDomElement connect = root.firstChildElement("connect");
    EXPECT_EQ(connect.attribute("sourceindex"), "3");
    EXPECT_EQ(connect.attribute("target"), idle.id().toString());
    EXPECT_EQ(connect.attribute("targetindex"), "2");
}

} // namespace
