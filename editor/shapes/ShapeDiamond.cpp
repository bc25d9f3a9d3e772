#include "ShapeDiamond.h"

ShapeDiamond::ShapeDiamond(ShapeCanvas *canvas) : ShapeObject(canvas) {}

ShapeDiamond::ShapeDiamond(int x, int y, int width, int height, ShapeCanvas *canvas) : ShapeObject(canvas)
{
    setX(x);
    setY(y);
    setSize(width, height);
}
