#include "FrameBufferScrollArea.h"

#include "FrameBufferView.h"

#include <QResizeEvent>
#include <QWheelEvent>

FrameBufferScrollArea::FrameBufferScrollArea(QWidget *parent, FrameBufferView *view) : QScrollArea(parent), picture(view)
{
    setBackgroundRole(QPalette::Base);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(view);
}

void FrameBufferScrollArea::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if ((event->modifiers() & Qt::ControlModifier) && delta != 0 && !picture->zoomToFit()) {
        const int steps = delta / 120;
        if (delta < 0)
            picture->zoomOut(-steps);
        else
            picture->zoomIn(steps);
        event->accept();
        return;
    }
    QScrollArea::wheelEvent(event);
}

void FrameBufferScrollArea::resizeEvent(QResizeEvent *event)
{
    // The view's size is the new viewport's: the bars of the old size are gone by then.
    if (picture->zoomToFit() || picture->pixmap().isNull())
        picture->fitTo(event->size());
    QScrollArea::resizeEvent(event);
}
