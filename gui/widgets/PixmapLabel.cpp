/*
 * Lays out a picture and a text in one row and turns mouse events into signals carrying the link.
 * The setters and the hover events store their value and repaint; sizeHint() and paintEvent() have
 * to agree on margin and spacing.
 */
#include "PixmapLabel.h"

#include <gui/paint/ToolkitLook.h>

#include <QContextMenuEvent>
#include <QPainter>

PixmapLabel::PixmapLabel(QWidget *parent) : QWidget(parent) {}

void PixmapLabel::setText(const QString &text)
{
    if (text == label)
        return;
    label = text;
    repaint();
}

void PixmapLabel::setPixmap(const QPixmap &pixmap)
{
    picture = pixmap;
    repaint();
}

void PixmapLabel::setSpacing(int pixels)
{
    if (pixels == spacing)
        return;
    spacing = pixels;
    repaint();
}

void PixmapLabel::setMargin(int pixels)
{
    if (pixels == margin)
        return;
    margin = pixels;
    repaint();
}

QSize PixmapLabel::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    // With a 16-pixel picture and the defaults: 16 + 4 + 4 = 24, plus the text. Without a picture
    // the spacing drops out.
    int width = picture.width() + 2 * margin + (picture.isNull() ? 0 : spacing);
    width = qMax(width, 0) + fm.horizontalAdvance(label);
    return QSize(width, qMax(picture.height(), fm.lineSpacing()));
}

// The Qt 3 default small icon size, whatever the contents and the style.
QSize PixmapLabel::minimumSizeHint() const
{
    return QSize(22, 22);
}

void PixmapLabel::mousePressEvent(QMouseEvent *event)
{
    // Accepted for every button, so the press does not go on to the parent.
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit linkClicked(target);
}

void PixmapLabel::enterEvent(QEvent *)
{
    hovered = true;
    repaint();
    emit linkHighlighted(target);
}

void PixmapLabel::leaveEvent(QEvent *)
{
    hovered = false;
    repaint();
    // The empty link tells receivers that the mouse has left.
    emit linkHighlighted(QString());
}

void PixmapLabel::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    emit contextMenuRequested(event->globalPos());
}

void PixmapLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    int x = margin;
    if (!picture.isNull()) {
        p.drawPixmap(margin, 0, picture);
        x = margin + picture.width() + spacing;
    }
    QFont f = font();
    f.setUnderline(hovered);
    p.setFont(f);
    p.setPen(palette().color(QPalette::Link));
    // At the hinted width this is exactly the text's width: with the picture above, x is 22 and
    // the right margin takes 2. Anything narrower shortens the text.
    const int room = width() - margin - x;
    p.drawText(QRect(x, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter, elideText(label, QFontMetrics(f), room));
}
