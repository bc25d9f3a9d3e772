/*
 * Turns a press that cannot scroll any further into move signals. mousePressEvent() asks
 * moveBeyondRange() for a move, keeps it in pending and emits it, and a timer repeats it until the
 * button is released or the pointer leaves. Ordinary scrolling stays with QScrollBar, which still
 * receives the press.
 */
#include "CorvelScrollBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>

CorvelScrollBar::CorvelScrollBar(Qt::Orientation orientation, QWidget *parent, const char *name)
    : QScrollBar(orientation, parent), repeatTimer(new QTimer(this))
{
    if (name)
        setObjectName(QLatin1String(name));
    connect(repeatTimer, &QTimer::timeout, this, &CorvelScrollBar::repeaterTimeout);
}

void CorvelScrollBar::doEmit()
{
    // A slot may run an event loop in which the timer fires again; the flag drops such nested
    // signals.
    if (emitting)
        return;
    emitting = true;
    switch (pending) {
    case Down: emit moveDown(); break;
    case Up: emit moveUp(); break;
    case Left: emit moveLeft(); break;
    case Right: emit moveRight(); break;
    case PageDown: emit moveDownPage(); break;
    case PageUp: emit moveUpPage(); break;
    case PageLeft: emit moveLeftPage(); break;
    case PageRight: emit moveRightPage(); break;
    default: break;
    }
    emitting = false;
}

void CorvelScrollBar::repeaterTimeout()
{
    // Restarted before emitting, so that a slot that calls stopRepeat() really ends the
    // repetition.
    repeatTimer->start(50);
    doEmit();
}

void CorvelScrollBar::stopRepeat()
{
    if (pending == None)
        return;
    repeatTimer->stop();
    pending = None;
}

int CorvelScrollBar::moveBeyondRange(const QPoint &pos) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QStyle::SubControl hit = style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, pos, this);
    const bool vertical = orientation() == Qt::Vertical;
    if (hit == QStyle::SC_ScrollBarSubLine && value() == minimum())
        return vertical ? Up : Left;
    if (hit == QStyle::SC_ScrollBarAddLine && value() == maximum())
        return vertical ? Down : Right;
    // With an empty range the slider has nowhere to go, so the half that was hit decides: in a
    // vertical bar 100 high, y = 51 gives PageDown and y = 50 PageUp.
    if (hit == QStyle::SC_ScrollBarSlider && minimum() == maximum()) {
        if (vertical)
            return pos.y() > height() / 2 ? PageDown : PageUp;
        return pos.x() > width() / 2 ? PageRight : PageLeft;
    }
    return None;
}

void CorvelScrollBar::mousePressEvent(QMouseEvent *event)
{
    if (const int move = moveBeyondRange(event->pos())) {
        pending = move;
        doEmit();
        // The first signal comes at once, the next after 500 ms, then one every 50 ms.
        repeatTimer->start(500);
    }
    QScrollBar::mousePressEvent(event);
}

void CorvelScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    stopRepeat();
    QScrollBar::mouseReleaseEvent(event);
}

void CorvelScrollBar::wheelEvent(QWheelEvent *event)
{
    if (wheel)
        QScrollBar::wheelEvent(event);
    else
        event->ignore();
}

void CorvelScrollBar::leaveEvent(QEvent *event)
{
    stopRepeat();
    QScrollBar::leaveEvent(event);
}

void CorvelScrollBar::paintMarker(QPainter *p, int y, const QColor &color, double x)
{
    p->fillRect(QRectF(x - 2.5, y - 2.5, 5, 5), color);
}
