/*
 * Paints one page as a white sheet with outline and shadow, then has the printable draw its
 * content on top, scaled down. init supplies the page description; until then pageRect is empty
 * and nothing is painted. The scroll bar's value is the page number, and its left edge limits the
 * room for the sheet.
 */
#include "PreviewWidget.h"

#include "PrintInterface.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

PreviewWidget::PreviewWidget(QWidget *parent) : QWidget(parent), bar(new QScrollBar(Qt::Vertical, this))
{
    setMinimumSize(100, 100);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    bar->setFixedWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    bar->setPageStep(1);
}

void PreviewWidget::init(const PrintContext &context)
{
    printContext = context;
}

void PreviewWidget::resizeEvent(QResizeEvent *event)
{
    bar->setGeometry(QRect(QPoint(width() - bar->width() - 2, 2), QPoint(width() - 3, height() - 3)));
    QWidget::resizeEvent(event);
}

// With the bar at x 280, a height of 400 and A4 paper, ph is 280 * 297 / 210 = 396, and the sheet
// is 210 * 376 / 297 = 265 by 376 pixels.
QRect PreviewWidget::pageRect() const
{
    const int pageW = printContext.paperWidth;
    const int pageH = printContext.paperHeight;
    if (pageW <= 0 || pageH <= 0)
        return QRect();
    const int a = bar->x();
    const int ph = std::min(a * pageH / pageW, height());
    const int pw = pageW * (ph - 20) / pageH;
    const int x0 = a / 2 - pw / 2;
    const int y0 = height() / 2 - (ph - 20) / 2;
    return QRect(x0, y0, pw, ph - 20);
}

void PreviewWidget::paintEvent(QPaintEvent *)
{
    const QRect page = pageRect();
    if (page.isEmpty())
        return;
    const int pw = page.width();
    const int ph = page.height() + 20;
    {
        // This painter has to end with the block: the context's painter begins on the same widget
        // next, and Qt allows one active painter per device.
        QPainter p(this);
        p.translate(page.topLeft());
        p.setPen(Qt::black);
        // A stroked rectangle reaches one pixel past its corner: the outline lies on 0 and pw - 3.
        p.drawRect(QRect(QPoint(0, 0), QPoint(pw - 4, ph - 24)));
        p.drawLine(2, ph - 22, pw - 1, ph - 22);
        p.drawLine(2, ph - 21, pw - 1, ph - 21);
        p.drawLine(pw - 2, 2, pw - 2, ph - 21);
        p.drawLine(pw - 1, 2, pw - 1, ph - 21);
        p.fillRect(QRect(QPoint(1, 1), QPoint(pw - 4, ph - 24)), Qt::white);
    }
    QPainter *painter = printContext.painter;
    if (!painter || !printContext.printable)
        return;
    const double dpmm = logicalDpiX() / 25.4;
    painter->begin(this);
    painter->setClipRect(QRect(QPoint(page.x() + 1, page.y() + 1), QPoint(page.x() + pw - 4, page.y() + ph - 24)));
    painter->translate(page.x() + 1, page.y() + 1);
    // Sheet width in millimetres over paper width: 263 pixels at 96 dpi are 69.6 mm, about 0.33 of
    // 210 mm.
    const double scale = (pw - 2) / dpmm / printContext.paperWidth;
    painter->scale(scale, scale);
    painter->translate(printContext.deviceLeft, printContext.deviceTop);
    printContext.printable->printPage(bar->value());
    painter->end();
}
