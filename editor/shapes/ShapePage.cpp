#include "ShapePage.h"

ShapePage::ShapePage(int x, int y, int width, int height, ShapeCanvas *canvas) : ShapeObject(canvas)
{
    setX(x);
    setY(y);
    setSize(width, height);
}
