/*
 * Takes over the painting of the frame, drawing a plain box in its own colour and leaving other
 * styles to QFrame.
 */
#include "ClipboardScrollView.h"

#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

ClipboardScrollView::ClipboardScrollView(QWidget *parent) : Q3ScrollView(parent) {}

void ClipboardScrollView::drawFrame(QPainter *painter)
{
    if (frameShape() == QFrame::Box && frameShadow() == QFrame::Plain)
        qDrawPlainRect(painter, frameRect(), palette().color(QPalette::Mid), lineWidth(), nullptr);
    else
        QFrame::drawFrame(painter);
}

bool ClipboardScrollView::event(QEvent *event)
{
    // The scroll area paints its frame from here; the viewport paints the contents.
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        drawFrame(&painter);
        // Ends the paint event here, so the base class's event() does not handle it as well.
        return true;
    }
    return Q3ScrollView::event(event);
}
