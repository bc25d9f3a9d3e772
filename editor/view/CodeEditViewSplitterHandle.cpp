/*
 * Turns drags and double clicks on the grip into signals; the press offset makes a drag report the
 * grip's lower edge instead of the pointer.
 */
#include "CodeEditViewSplitterHandle.h"

#include <QMouseEvent>

CodeEditViewSplitterHandle::CodeEditViewSplitterHandle(QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(true);
}

void CodeEditViewSplitterHandle::mousePressEvent(QMouseEvent *event)
{
    pressOffset = height() - event->y();
}

void CodeEditViewSplitterHandle::mouseMoveEvent(QMouseEvent *event)
{
    emit splitterHandleMoved(event->globalY() + pressOffset, handleIndex);
}

void CodeEditViewSplitterHandle::mouseDoubleClickEvent(QMouseEvent *)
{
    emit splitWindow();
}
