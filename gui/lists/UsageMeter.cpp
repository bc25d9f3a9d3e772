/*
 * Draws a framed bar with a coloured band for each given range, and formats a used share as
 * percent text. The two functions share no state. Bands are painted in list order, so a later one
 * covers an earlier one where they overlap.
 */
#include "UsageMeter.h"

#include <gui/paint/ColorBar.h>

#include <QPainter>
#include <cmath>

void paintUsageMeter(QPainter *p, int x, int y, int w, int h, int total, const std::vector<UsageBand> &bands)
{
    p->setPen(QColor(163, 163, 163));
    p->drawLine(x + 1, y, x + w - 2, y);
    p->drawLine(x + 1, y + h - 1, x + w - 2, y + h - 1);
    p->drawLine(x, y + 1, x, y + h - 2);
    p->drawLine(x + w - 1, y + 1, x + w - 1, y + h - 2);
    paintColorBar(p, QRect(QPoint(x + 1, y + 1), QPoint(x + w - 2, y + h - 2)), Qt::gray);
    // A total of zero leaves the plain grey bar and keeps the divisions below defined.
    if (total <= 0)
        return;
    const int iw = w - 2;
    for (const UsageBand &band : bands) {
        // Rounding the start down and the size up gives even a tiny band one pixel. With w = 102
        // and total = 1000, start 305 and size 100 give s = 30 and e = 10, so the band covers x +
        // 31 to x + 40.
        const int s = int(std::floor(band.start / total * iw));
        const int e = int(std::ceil(band.size / total * iw));
        // A band ending exactly at total has s + e == iw; c takes one pixel back when the sum goes
        // over.
        const int c = s + e > iw ? 1 : 0;
        paintColorBar(p, QRect(QPoint(x + 1 + s, y + 1), QPoint(x + s + e - c, y + h - 2)), band.colour);
    }
}

QString usagePercentText(uint64_t used, uint64_t size)
{
    // Integer division truncates: 2 of 3 gives 666 tenths, shown as 66.6%. A size of zero gives
    // 0.0%.
    const uint64_t tenths = size ? used * 1000 / size : 0;
    return QString::number(double(tenths) / 10.0, 'f', 1) + QLatin1Char('%');
}
