#pragma once
// The diagram that views show: its shapes in painting order (first at the bottom) and the views
// showing it. It owns neither; clear() is the one way to destroy its shapes.
#include <QObject>

#include <list>

class ShapeObject;
class ShapeView;

class ShapeCanvas : public QObject
{
    Q_OBJECT

public:
    explicit ShapeCanvas(QObject *parent = nullptr);

    // Appends the shape unless it is there already.
    void addShape(ShapeObject *shape);
    void addView(ShapeView *view);
    void removeView(ShapeView *view) { views.remove(view); }
    void updateViews();
    // Every shape learns of the removal first (a curve lets go of it), then it leaves the list and
    // the views let go of it too.
    void removeShape(ShapeObject *shape);
    // Destroys every shape once, a child with its parent, and resets what the views were doing.
    void clear();

    const std::list<ShapeObject *> &shapeList() const { return shapes; }
    const std::list<ShapeView *> &viewList() const { return views; }

private:
    std::list<ShapeObject *> shapes;
    std::list<ShapeView *> views;
};
