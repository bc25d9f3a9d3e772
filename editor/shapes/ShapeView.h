#pragma once
// The diagram canvas: a click selects the topmost item under the pointer, and a drag moves the
// selected item when it is movable.
#include <QList>
#include <QWidget>

class ShapeObject;

class ShapeView : public QWidget
{
    Q_OBJECT

public:
    explicit ShapeView(QWidget *parent);

    // Later items lie on top; the view does not own them.
    void addShape(ShapeObject *shape) { shapes.append(shape); }
    ShapeObject *selectedShape() const { return selected; }
    // Forgets the selection and any drag, as when the canvas's shapes are cleared.
    void resetInteraction();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<ShapeObject *> shapes;
    ShapeObject *selected = nullptr;
    // Set while a press armed a move of the selected item: where the pointer was.
    bool moving = false;
    QPoint grabbedAt;
};
