#pragma once
// A bar in one of four progress colours for list cells, and a framed, labelled box with a fill style.
#include <QColor>
#include <QRect>

class FillStyle;
class QPainter;
class QString;

// Red, green and blue pick their own styles, any other colour grey; nothing for an empty rectangle.
void paintColorBar(QPainter *p, const QRect &rect, const QColor &colour);
// The style over the rectangle; an outline in a valid border colour, the text centred in a valid
// text colour.
void paintStyledBox(QPainter *p, const QRect &rect, const FillStyle &style, const QColor &borderColour,
                    const QColor &textColour, const QString &text);
