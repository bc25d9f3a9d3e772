#pragma once
// A view of a diagram canvas: a click selects the topmost shape (a handle before any body), a
// drag beyond ten pixels moves a movable shape or one of its handles, and a drag from a connector
// draws a new curve whose end ties to the connector it is let go over. Tab shows or hides the
// connectors; Left and Right move the selected curve's caption.
#include <gui/q3/Q3Frame.h>

#include <utility>

class ShapeCanvas;
class ShapeObject;
class ShapeObjectBezierCurve;

class ShapeView : public Q3Frame
{
    Q_OBJECT

public:
    ShapeView(ShapeCanvas *canvas, QWidget *parent);
    // Leaves the canvas, which would otherwise repaint a view that is gone.
    ~ShapeView() override;

    void setSelectedShape(ShapeObject *shape);
    ShapeObject *selectedShape() const { return selected; }
    // Forgets the selection, the press and a curve being drawn, as when the canvas is cleared.
    void resetInteraction();
    // Lets go of a shape that leaves the canvas, so that no paint or drag reaches it afterwards.
    void shapeRemoved(ShapeObject *shape);
    // The topmost shape (pages aside) with a handle of a kind in the mask within five pixels of
    // the position, and the handle's index; (null, -1) for none.
    std::pair<ShapeObject *, int> findHandle(const QPoint &position, unsigned kindMask) const;
    // The direction pointing away from a shape at its side handle, for a curve's control point.
    static double handleAngle(int index);
    // One step of the drag under way, or of one that the pointer has just started.
    void dragTo(const QPoint &position);
    bool connectorsShown() const { return showConnectors; }

signals:
    void shapeSelected(ShapeObject *shape);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void drawContents(QPainter *painter) override;
    // Tab belongs to the view (it shows or hides the connectors), so it never moves the focus on.
    bool focusNextPrevChild(bool) override { return false; }

private:
    // Puts a control point of the curve the control length away from its anchor, against the angle.
    static QPoint controlPoint(ShapeObjectBezierCurve *curve, const QPoint &anchor, double angle);
    void dragHandle(const QPoint &position);

    ShapeCanvas *canvas;
    ShapeObject *selected = nullptr;
    ShapeObject *pressed = nullptr;
    int pressedIndex = -1;
    bool dragging = false;
    bool showConnectors = true;
    QPoint lastMovePosition;
    QPoint lastDragPosition;
    QPoint pressPosition;
    ShapeObjectBezierCurve *newCurve = nullptr;
    ShapeObject *curveSource = nullptr;
    ShapeObject *hoverTarget = nullptr;
    int hoverIndex = -1;
};
