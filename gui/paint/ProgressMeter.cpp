#include "ProgressMeter.h"

#include "FillStyle.h"

#include <QPainter>

#include <algorithm>

namespace {
const int barStyle = 56;
const int trackStyle = 57;

void fill(QPainter *p, int style, const QRect &area)
{
    if (!area.isEmpty())
        FillStyle(style).paint(p, area, true, 0);
}
} // namespace

void drawProgressMeter(QPainter *p, int x, int y, int w, int h, int total, int done)
{
    p->save();
    p->setPen(QColor(163, 163, 163));
    p->drawLine(x + 1, y, x + w - 2, y);
    p->drawLine(x + 1, y + h - 1, x + w - 2, y + h - 1);
    p->drawLine(x, y + 1, x, y + h - 2);
    p->drawLine(x + w - 1, y + 1, x + w - 1, y + h - 2);
    const QRect interior(QPoint(x + 1, y + 1), QPoint(x + w - 2, y + h - 2));
    if (total < 1 || done < 1) {
        fill(p, trackStyle, interior);
    } else {
        // Rounded up in whole numbers, as floating point can land just above an exact share; more
        // done than the total fills the interior and no further.
        const qint64 share = (qint64(done) * (w - 2) + total - 1) / total;
        const int bar = int(std::min<qint64>(share, w - 2));
        fill(p, trackStyle, QRect(QPoint(x + 1 + bar, y + 1), QPoint(x + w - 2, y + h - 2)));
        fill(p, barStyle, QRect(QPoint(x + 1, y + 1), QPoint(x + bar, y + h - 2)));
    }
    p->restore();
}
