#include "CallStackItem.h"

#include "BreakpointWindow.h"

#include <icons/CodeEditPixmaps.h>

CallStackItem::CallStackItem(Q3ListView *parent, Q3ListViewItem *after, int frameIndex, const Path &location,
                             int line, const QString &function, const QString &parameters, const QString &place)
    : CorvelListViewItem(parent, after, function, parameters, place), index(frameIndex), source(location),
      sourceLine(line)
{
}

bool CallStackItem::setCurrentFrame(bool on)
{
    if (current == on)
        return false;
    current = on;
    setBold(on);
    repaint();
    return true;
}

void CallStackItem::updateBreakpointIcon(const BreakpointWindow *breakpoints)
{
    bool trace = false;
    const int state = breakpoints && !source.isEmpty() ? breakpoints->lineBreakpointState(source, sourceLine, trace) : 0;
    // The editors' breakpoint pictures: enabled, disabled and invalid, then their trace variants.
    std::unique_ptr<CodeEditPixmaps> unused;
    const QPixmap *picture =
        state > 0 ? CodeEditPixmaps::pixmapsFor(16, false, unused)->pixmap(state - 1 + (trace ? 3 : 0)) : nullptr;
    setPixmap(0, picture ? *picture : QPixmap());
}
