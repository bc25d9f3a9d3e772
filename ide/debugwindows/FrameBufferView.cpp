#include "FrameBufferView.h"

#include <settings/ColorSchemes.h>
#include <gui/paint/FillStyle.h>

#include <QPainter>
#include <QPaintEvent>
#include <QStyle>
#include <cmath>

FrameBufferView::FrameBufferView(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
}

void FrameBufferView::beginUpdate(bool refit)
{
    refitPending = updateDepth++ == 0 ? refit : (refitPending || refit);
}

void FrameBufferView::endUpdate()
{
    if (--updateDepth > 0)
        return;
    updateDepth = 0;
    if (refitPending)
        fitTo(viewportSize());
    refitPending = false;
    update();
}

QSize FrameBufferView::viewportSize() const
{
    return parentWidget() ? parentWidget()->size() : size();
}

void FrameBufferView::fitTo(const QSize &viewport)
{
    QSize wanted = viewport;
    if (!picture.isNull() && fit && keepAspect)
        wanted = picture.size().scaled(viewport, Qt::KeepAspectRatio);
    else if (!picture.isNull() && !fit)
        wanted = QSize(int(std::round(picture.width() * factor)), int(std::round(picture.height() * factor)));
    wanted = wanted.expandedTo(QSize(1, 1));
    if (wanted != size() || minimumSize() != maximumSize())
        setFixedSize(wanted);
}

void FrameBufferView::setPixmap(const QPixmap &newPicture)
{
    beginUpdate(newPicture.size() != picture.size());
    picture = newPicture;
    endUpdate();
}

void FrameBufferView::showMessage(const QString &text)
{
    beginUpdate(!picture.isNull());
    messageText = text;
    picture = QPixmap();
    endUpdate();
}

void FrameBufferView::setScale(double newFactor)
{
    if (!(newFactor > 0))
        newFactor = 1.0;
    if (newFactor == factor || fit)
        return;
    beginUpdate(true);
    factor = newFactor;
    endUpdate();
}

void FrameBufferView::zoomIn(int steps)
{
    setScale(factor + 0.2 * steps);
}

void FrameBufferView::zoomOut(int steps)
{
    // Within a rounding error of the lowest factor counts as at it.
    if (factor <= 0.2 + 1e-9)
        return;
    setScale(std::max(0.2, factor - 0.2 * steps));
}

void FrameBufferView::setKeepAspectRatio(bool on)
{
    if (on == keepAspect)
        return;
    beginUpdate(true);
    keepAspect = on;
    endUpdate();
}

void FrameBufferView::setZoomToFit(bool on)
{
    if (on == fit)
        return;
    beginUpdate(true);
    fit = on;
    endUpdate();
}

void FrameBufferView::setShowGrid(bool on)
{
    if (on == grid)
        return;
    beginUpdate(false);
    grid = on;
    endUpdate();
}

QPoint FrameBufferView::pixelAt(const QPoint &globalPoint, QRect &rect) const
{
    const QPoint p = mapFromGlobal(globalPoint);
    const double sx = fit && !picture.isNull() ? double(width()) / picture.width() : factor;
    const double sy = fit && !picture.isNull() ? double(height()) / picture.height() : factor;
    const int x = int(p.x() / sx), y = int(p.y() / sy);
    rect = QRect(mapToGlobal(QPoint(int(x * sx), int(y * sy))), QSize(int(sx), int(sy)));
    return QPoint(x, y);
}

void FrameBufferView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!picture.isNull()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        const QPixmap scaled = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        style()->drawItemPixmap(&p, rect(), Qt::AlignCenter, scaled);
        if (grid) {
            const double cw = double(width()) / picture.width(), ch = double(height()) / picture.height();
            if (cw > 2.0 && ch > 2.0) {
                p.setPen(QPen(ColorSchemes::textColor(this), 0.5));
                p.setOpacity(0.25);
                p.setRenderHint(QPainter::Antialiasing, true);
                for (double x = cw; x < width(); x += cw)
                    p.drawLine(QPointF(x, 0), QPointF(x, height()));
                for (double y = ch; y < height(); y += ch)
                    p.drawLine(QPointF(0, y), QPointF(width(), y));
            }
        }
    } else if (!messageText.isEmpty()) {
        FillStyle(0xF21).paintText(&p, messageText, font(), rect(), Qt::AlignCenter, -1, 15, 10, 7, 0);
    }
}
