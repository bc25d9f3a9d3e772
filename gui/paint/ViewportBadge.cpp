#include "ViewportBadge.h"

#include "FillStyle.h"

#include <QWidget>

void ViewportBadge::set(const QString &newText, int newStyle, float newProgress, QWidget *viewport)
{
    if (newText == text && newStyle == style && double(newProgress) == progress)
        return;
    text = newText;
    style = newStyle;
    progress = double(newProgress);
    if (progress >= 0 && progress <= 1)
        viewport->repaint();
    else
        viewport->update();
}

void ViewportBadge::paint(QPainter *painter, const QFont &font, const QRect &area) const
{
    const int centre = Qt::AlignCenter;
    if (progress >= 0 && progress <= 1) {
        FillStyle(33).paintText(painter, text, font, area, centre, -1, 15, 10, 8, 0);
        FillStyle(35).paintText(painter, text, font, area, centre, progress, 15, 10, 8, 0);
    } else {
        FillStyle(style).paintText(painter, text, font, area, centre, -1, 15, 10, 8, 0);
    }
}
