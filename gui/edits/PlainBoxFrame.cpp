/*
 * Sets up a one-pixel plain box and paints it itself, leaving other frame styles to the base
 * class.
 */
#include "PlainBoxFrame.h"

#include <QPainter>
#include <qdrawutil.h>

PlainBoxFrame::PlainBoxFrame(QWidget *parent, const char *name) : Q3Frame(parent, name)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void PlainBoxFrame::drawFrame(QPainter *p)
{
    // Tested at each paint, so a shape or shadow changed later gets the base drawing.
    if (frameShape() == QFrame::Box && frameShadow() == QFrame::Plain)
        qDrawPlainRect(p, frameRect(), palette().color(QPalette::Mid), lineWidth(), nullptr);
    else
        Q3Frame::drawFrame(p);
}
