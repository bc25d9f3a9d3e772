/*
 * Paints each switch image at its first request and keeps it; the off track's grey follows
 * darkIcons() at that moment, so later changes don't reach it.
 */
#include "StyleImages.h"
#include "IconCatalogue.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap *drawSwitch(bool on)
{
    auto *pm = new QPixmap(26, 16);
    pm->fill(Qt::transparent);
    QPainter p(pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor track = on ? QColor(0x3d, 0xae, 0xe9) : (darkIcons() ? QColor(0x60, 0x64, 0x68) : QColor(0xbc, 0xc0, 0xc4));
    p.setPen(Qt::NoPen);
    p.setBrush(track);
    p.drawRoundedRect(QRectF(0.5, 1.5, 25, 13), 6.5, 6.5);
    p.setBrush(Qt::white);
    p.setPen(QPen(track.darker(130), 1));
    // The knob spans x 1.5 to 12.5 when off, 12.5 to 23.5 when on.
    p.drawEllipse(QRectF(on ? 12.5 : 1.5, 2.5, 11, 11));
    return pm;
}

} // namespace

const QPixmap *switchOnPixmap()
{
    static const QPixmap *pm = drawSwitch(true);
    return pm;
}

const QPixmap *switchOffPixmap()
{
    static const QPixmap *pm = drawSwitch(false);
    return pm;
}
