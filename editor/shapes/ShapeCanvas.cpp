#include "ShapeCanvas.h"
#include "ShapeObject.h"
#include "ShapeView.h"

#include <algorithm>
#include <vector>

ShapeCanvas::ShapeCanvas(QObject *parent) : QObject(parent) {}

void ShapeCanvas::addShape(ShapeObject *shape)
{
    if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
        shapes.push_back(shape);
}

void ShapeCanvas::addView(ShapeView *view)
{
    views.push_back(view);
}

void ShapeCanvas::updateViews()
{
    for (ShapeView *view : views)
        view->update();
}

void ShapeCanvas::removeShape(ShapeObject *shape)
{
    // A copy: a shape told of the removal may change the list no more than this, but the walk stays safe.
    const std::vector<ShapeObject *> told(shapes.begin(), shapes.end());
    for (ShapeObject *each : told)
        each->objectRemoved(shape);
    shapes.remove(shape);
    for (ShapeView *view : views)
        view->shapeRemoved(shape);
    updateViews();
}

void ShapeCanvas::clear()
{
    const auto listed = [this](ShapeObject *shape) {
        return std::find(shapes.begin(), shapes.end(), shape) != shapes.end();
    };
    // The outermost listed parent of each shape goes, taking its children along, so no shape goes
    // twice; a parent that is not on this canvas is not ours to destroy.
    while (!shapes.empty()) {
        ShapeObject *shape = shapes.front();
        while (shape->parentShape() && listed(shape->parentShape()))
            shape = shape->parentShape();
        // Off the list first: a shape added here whose canvas is another would not leave it itself.
        shapes.remove(shape);
        delete shape;
    }
    for (ShapeView *view : views)
        view->resetInteraction();
}
