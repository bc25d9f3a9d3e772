#include "ShapeRectangle.h"

ShapeRectangle::ShapeRectangle(ShapeCanvas *canvas) : ShapeObject(canvas) {}

ShapeRectangle::ShapeRectangle(int x, int y, int width, int height, ShapeCanvas *canvas) : ShapeObject(canvas)
{
    setX(x);
    setY(y);
    setSize(width, height);
}
