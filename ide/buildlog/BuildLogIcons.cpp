/*
 * Paints small pictures with QPainter at run time and keeps each one in a function-local static,
 * so it is painted on the first request and later calls hand out the stored one. One helper
 * prepares a transparent, antialiased canvas, and another adds a filled circle and a white pen for
 * marks drawn on top of it. As these are QPixmaps, the functions need a running GUI application
 * and belong to its main thread.
 */
#include "BuildLogIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

QPixmap drawn(int size, const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined content, so it is cleared before painting; the row's background
    // then shows around the picture.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

QPixmap disc(const QColor &fill, const std::function<void(QPainter &)> &mark)
{
    return drawn(16, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        // The mark inherits this pen and the empty brush, so callers only draw strokes.
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        mark(p);
    });
}

} // namespace

namespace BuildLogIcons {

QPixmap success()
{
    static const QPixmap image =
        disc(QColor(0x2e, 0xa0, 0x43), [](QPainter &p) { p.drawPolyline(QPolygonF({{4.5, 8}, {7, 10.5}, {11.5, 5.5}})); });
    return image;
}

QPixmap failure()
{
    static const QPixmap image = disc(QColor(0xd0, 0x30, 0x30), [](QPainter &p) {
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    });
    return image;
}

QPixmap spinner(int frame)
{
    static QPixmap frames[4];
    // In C++ the remainder keeps the sign of its dividend; adding 4 brings negative frames into 0
    // to 3 as well: -1 gives 3, and 5 gives 1.
    const int index = ((frame % 4) + 4) % 4;
    if (frames[index].isNull())
        frames[index] = drawn(16, [index](QPainter &p) {
            p.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), 2));
            p.drawEllipse(QRectF(2, 2, 12, 12));
            p.setPen(QPen(QColor(0x30, 0x7d, 0xd8), 2, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
            // Frame 0 runs from the top to the right, frame 1 from the right to the bottom, so the
            // blue quarter turns clockwise.
            p.drawArc(QRectF(2, 2, 12, 12), (90 - 90 * index) * 16, -90 * 16);
        });
    return frames[index];
}

// The reference points into a static array, so its address stays good after the call. A kind
// outside 0 to 3 gets the plain picture.
const QPixmap &messageRow(int kind)
{
    // 0 plain, 1 error, 2 warning, 3 note.
    static QPixmap images[4];
    const int index = kind >= 0 && kind < 4 ? kind : 0;
    if (images[index].isNull()) {
        static const QColor fills[4] = {QColor(0xa0, 0xa0, 0xa0), QColor(0xd0, 0x30, 0x30), QColor(0xe0, 0xa0, 0x20),
                                        QColor(0x30, 0x7d, 0xd8)};
        const QColor fill = fills[index];
        images[index] = drawn(12, [fill](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawEllipse(QRectF(2, 2, 8, 8));
        });
    }
    return images[index];
}

QPixmap disclosure(bool open)
{
    static const QPixmap opened = drawn(10, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x70, 0x70, 0x70));
        p.drawPolygon(QPolygonF({{1, 3}, {9, 3}, {5, 8}}));
    });
    static const QPixmap closed = drawn(10, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x70, 0x70, 0x70));
        p.drawPolygon(QPolygonF({{3, 1}, {8, 5}, {3, 9}}));
    });
    return open ? opened : closed;
}

QPixmap error()
{
    return failure();
}

QPixmap warning()
{
    static const QPixmap image = drawn(16, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe8, 0xa3, 0x17));
        p.drawPolygon(QPolygonF({{8, 1}, {15, 14.5}, {1, 14.5}}));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
        // With a round cap a single point of this pen comes out as a dot.
        p.drawPoint(QPointF(8, 12.5));
    });
    return image;
}

QPixmap note()
{
    static const QPixmap image = disc(QColor(0x30, 0x7d, 0xd8), [](QPainter &p) {
        p.drawLine(QPointF(8, 7), QPointF(8, 11.5));
        p.drawPoint(QPointF(8, 4.5));
    });
    return image;
}

QPixmap build()
{
    static const QPixmap image = disc(QColor(0x2e, 0xa0, 0x43), [](QPainter &p) {
        p.drawLine(QPointF(4.5, 8), QPointF(11, 8));
        p.drawPolyline(QPolygonF({{8, 5}, {11, 8}, {8, 11}}));
    });
    return image;
}

} // namespace BuildLogIcons
