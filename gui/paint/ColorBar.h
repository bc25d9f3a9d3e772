#pragma once
// A bar in one of four progress colours for list cells.
#include <QColor>
#include <QRect>

class QPainter;

// Red, green and blue pick their own styles, any other colour grey; nothing for an empty rectangle.
void paintColorBar(QPainter *p, const QRect &rect, const QColor &colour);
