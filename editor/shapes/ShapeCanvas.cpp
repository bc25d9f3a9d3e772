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
    // Only the outermost parents: each destroys its children, so no shape goes twice.
    std::vector<ShapeObject *> tops;
    for (ShapeObject *shape : shapes) {
        while (shape->parentShape())
            shape = shape->parentShape();
        if (std::find(tops.begin(), tops.end(), shape) == tops.end())
            tops.push_back(shape);
    }
    for (ShapeObject *top : tops)
        delete top;
    shapes.clear();
    for (ShapeView *view : views)
        view->resetInteraction();
}
