#include "CallStackItem.h"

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
