/*
 * Moves the splitter's handle after a dragged grip, mapping the global height to its own
 * coordinates, or asks for a split unless both views are visible.
 */
#include "CodeEditViewSplitter.h"
#include "CodeEditViewSplitterHandle.h"

CodeEditViewSplitter::CodeEditViewSplitter(CodeEditViewSplitterHandle *grip, QWidget *parent)
    : QSplitter(Qt::Vertical, parent)
{
    connect(grip, &CodeEditViewSplitterHandle::splitterHandleMoved, this, &CodeEditViewSplitter::splitterHandleMoved);
}

void CodeEditViewSplitter::splitterHandleMoved(int globalY, int index)
{
    if (count() > 1 && widget(0)->isVisible() && widget(1)->isVisible())
        moveSplitter(mapFromGlobal(QPoint(0, globalY)).y(), index);
    else
        emit splitWindow();
}
