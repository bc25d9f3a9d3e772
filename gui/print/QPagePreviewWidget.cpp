/*
 * Draws a small sheet of paper that fits the widget, with a shadow and dotted margins. The setters
 * store one value and schedule a repaint; the rectangles are worked out afresh from the stored
 * values when painting or when asked for. Paper and margins are both taken in points, so their
 * ratio carries over to pixels.
 */
#include "QPagePreviewWidget.h"

#include "PaperSizes.h"

#include <QPainter>

namespace Corvel {

namespace {

// An inch is 72 points or 25.4 mm, hence 720 / 254; adding half the divisor rounds to nearest. 15
// mm gives 10927 / 254 = 43.
int points(int mm)
{
    return (mm * 720 + 127) / 254;
}

} // namespace

QPagePreviewWidget::QPagePreviewWidget(QWidget *parent) : QWidget(parent) {}

QSize QPagePreviewWidget::paper() const
{
    QSize points = paperSizePoints(size);
    // An empty size would make the rectangles below divide by zero, so index 0, A4, takes its
    // place.
    if (points.isEmpty()) // Custom has no picture of its own
        points = paperSizePoints(0);
    if (orient == 1)
        points.transpose();
    return points;
}

// Leaves 10 pixels at both ends of the paper's longer side and derives the other side from it. In
// a 200 x 200 widget, A4 upright is 180 high and 595 * 180 / 842 = 127 wide.
QRect QPagePreviewWidget::pageRect() const
{
    const QSize paper = this->paper();
    const int w = paper.width(), h = paper.height();
    if (h < w) {
        const int dw = width() - 20;
        const int dh = h * dw / w;
        return QRect(10, (height() - dh) / 2, dw, dh);
    }
    const int dh = height() - 20;
    const int dw = w * dh / h;
    return QRect((width() - dw) / 2, 10, dw, dh);
}

QRect QPagePreviewWidget::marginRect() const
{
    const QSize paper = this->paper();
    const QRect page = pageRect();
    const int dw = page.width(), dh = page.height();
    const int l = dw * points(left) / paper.width();
    const int r = dw * points(right) / paper.width();
    if (l + r >= dw)
        return QRect();
    const int t = dh * points(top) / paper.height();
    const int b = dh * points(bottom) / paper.height();
    if (t + b >= dh)
        return QRect();
    return QRect(QPoint(page.x() + l, page.y() + t), QPoint(page.x() + dw - r - 1, page.y() + dh - b - 1));
}

void QPagePreviewWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect page = pageRect();
    // Painted first, so the sheet covers it except for 5 pixels at the right and bottom.
    p.fillRect(page.translated(5, 5), palette().dark());
    p.setBrush(palette().base());
    // A one-pixel pen reaches one pixel beyond the given size, so the rectangle is reduced to stay
    // within the page.
    p.drawRect(page.adjusted(0, 0, -1, -1));
    const QRect margins = marginRect();
    if (margins.isNull())
        return;
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::DotLine);
    p.drawRect(margins.adjusted(0, 0, -1, -1));
}

void QPagePreviewWidget::setLeftMargin(int mm)
{
    left = mm;
    update();
}

void QPagePreviewWidget::setRightMargin(int mm)
{
    right = mm;
    update();
}

void QPagePreviewWidget::setTopMargin(int mm)
{
    top = mm;
    update();
}

void QPagePreviewWidget::setBottomMargin(int mm)
{
    bottom = mm;
    update();
}

void QPagePreviewWidget::setOrientation(QPrinter::Orientation orientation)
{
    orient = orientation == QPrinter::Landscape ? 1 : 0;
    update();
}

void QPagePreviewWidget::setPageSize(QPrinter::PageSize pageSize)
{
    size = int(pageSize);
    update();
}

} // namespace Corvel
