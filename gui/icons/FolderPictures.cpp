/*
 * Draws a closed and an open folder, each once on its first request, and hands out references to
 * the kept pictures. Both come from folderPixmap(), which paints the back first and the front over
 * it.
 */
#include "FolderPictures.h"

#include <QPainter>
#include <QPolygonF>

namespace {

const QColor edge(170, 130, 30);
const QColor body(245, 205, 90);

QPixmap folderPixmap(bool open)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(edge);
    // A factor of 100 leaves the colour as it is, so only the open folder gets a darker back.
    p.setBrush(body.darker(open ? 115 : 100));
    p.drawPolygon(QPolygonF({QPointF(0.5, 2.5), QPointF(6, 2.5), QPointF(7.5, 4.5), QPointF(15.5, 4.5),
                             QPointF(15.5, 14.5), QPointF(0.5, 14.5)}));
    p.setBrush(body);
    if (open)
        // The front flap tipped forward over the back.
        p.drawPolygon(QPolygonF({QPointF(3, 7.5), QPointF(15.5, 7.5), QPointF(13, 14.5), QPointF(0.5, 14.5)}));
    else
        p.drawLine(QPointF(0.5, 6.5), QPointF(15.5, 6.5));
    return pixmap;
}

} // namespace

const QPixmap &closedFolderPixmap()
{
    // A local static delays the drawing to the first call, when the GUI application that QPixmap
    // needs can exist.
    static const QPixmap closed = folderPixmap(false);
    return closed;
}

const QPixmap &openFolderPixmap()
{
    static const QPixmap open = folderPixmap(true);
    return open;
}
