/*
 * Draws small marks onto an icon and keeps the result for the next request. decoratedIcon looks
 * for the pixmap's cache key together with the flags and calls compose only when nothing is found.
 * compose works on an image copy, so the base stays as it was, and paints the arrow box, then the
 * padlock, then greys the whole.
 */
#include "DecoratedIcon.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// Only fully opaque pixels are kept, so that overlays never blend into a half-transparent edge.
QImage opaquePart(const QPixmap &pixmap)
{
    // With this format a pixel is one 32-bit QRgb, which the cast of the scan line below relies
    // on.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                line[x] = 0;
    }
    return image;
}

void drawArrowBox(QPainter &painter, const QRect &box, const QColor &colour, const QColor &arrow = Qt::white)
{
    painter.fillRect(box, colour);
    painter.setPen(arrow);
    // An arrow pointing up and to the right, as a shortcut's.
    const QPoint from(box.left() + 1, box.bottom() - 1);
    // In a 7 by 7 box with its top left at 0, 9 the shaft runs from 1, 14 to 5, 10.
    const QPoint to(box.right() - 1, box.top() + 1);
    painter.drawLine(from, to);
    painter.drawLine(to, QPoint(to.x() - 2, to.y()));
    painter.drawLine(to, QPoint(to.x(), to.y() + 2));
}

void drawPadlock(QPainter &painter, const QRect &box)
{
    const QColor metal(90, 90, 90);
    painter.setPen(metal);
    painter.drawRect(box.left() + 2, box.top(), 4, 4);
    painter.fillRect(QRect(box.left(), box.top() + 4, 9, 5), QColor(200, 160, 40));
    // An outline drawn with a pen reaches one pixel beyond the given size, so 8 by 4 frames the
    // filled 9 by 5 body.
    painter.drawRect(QRect(box.left(), box.top() + 4, 8, 4));
}

QPixmap compose(const QPixmap &base, unsigned flags)
{
    QImage image = opaquePart(base);
    {
        QPainter painter(&image);
        const int height = image.height();
        // The arrow boxes share one corner, so only the first match is drawn: dynamic before
        // non-local before shortcut.
        if (flags & DynamicOverlay)
            drawArrowBox(painter, QRect(0, height - 7, 7, 7), QColor(139, 0, 0));
        else if (flags & NonLocalOverlay)
            drawArrowBox(painter, QRect(0, height - 7, 7, 7), QColor(128, 0, 128));
        else if (flags & ShortcutArrow)
            drawArrowBox(painter, QRect(0, height - 7, 7, 7), Qt::white, Qt::black);
        if (flags & Padlock)
            drawPadlock(painter, QRect(image.width() - 9, height - 9, 9, 9));
    }
    QPixmap composed = QPixmap::fromImage(image);
    // Greying comes last so that the marks fade with the icon.
    if (flags & Greyed) {
        QStyleOption option;
        option.palette = QApplication::palette();
        composed = QApplication::style()->generatedIconPixmap(QIcon::Disabled, composed, &option);
    }
    return composed;
}

} // namespace

const QPixmap *decoratedIcon(const QPixmap *base, unsigned flags)
{
    if (!base || !flags)
        return base;
    static QHash<QPair<qint64, unsigned>, QPixmap> made;
    const QPair<qint64, unsigned> key(base->cacheKey(), flags);
    auto found = made.find(key);
    if (found == made.end())
        found = made.insert(key, compose(*base, flags));
    // The pixmap belongs to the hash; callers must not delete it.
    return &*found;
}
