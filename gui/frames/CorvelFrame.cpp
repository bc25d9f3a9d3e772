/*
 * Paints a one-pixel outline or rule in a single colour and keeps one child widget in the
 * bottom-right corner. The frame style decides only between nothing, rule and outline. Each resize
 * moves the corner widget; setting one does not place it until the next resize.
 */
#include "CorvelFrame.h"

#include <QPainter>
#include <QSizeGrip>

CorvelFrame::CorvelFrame(QWidget *parent, const char *name, Qt::WindowFlags flags) : Q3Frame(parent, name, flags)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void CorvelFrame::setFrameColor(const QColor &color)
{
    colour = color;
    update();
}

void CorvelFrame::addSizeGrip()
{
    if (grip)
        return;
    grip = new QSizeGrip(this);
    grip->resize(grip->sizeHint());
    setCornerWidget(grip);
    // Placed here as well, since no resize need follow.
    grip->move(width() - grip->width(), height() - grip->height());
    grip->raise();
    grip->show();
}

void CorvelFrame::resizeEvent(QResizeEvent *)
{
    // The guarded pointer turns null when the widget is deleted elsewhere.
    if (corner)
        corner->move(width() - corner->width(), height() - corner->height());
}

// Shape, shadow and line width never change what is drawn: one pixel in the frame colour.
void CorvelFrame::drawFrame(QPainter *p)
{
    const int style = frameStyle();
    if (style == 0)
        return;
    p->save();
    p->setPen(colour.isValid() ? colour : palette().color(QPalette::Mid));
    p->setBrush(Qt::NoBrush);
    // Only this exact style gives a rule; HLine with another shadow gets the outline.
    if (style == (QFrame::HLine | QFrame::Plain)) {
        const QRect r = frameRect();
        const int h = r.height() / 2;
        p->drawLine(r.left(), h, r.right() + 1, h);
    } else {
        // The pen adds a pixel to the right and bottom, hence the one less.
        p->drawRect(0, 0, width() - 1, height() - 1);
    }
    p->restore();
}
