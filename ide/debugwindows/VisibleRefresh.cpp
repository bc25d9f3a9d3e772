/*
 * One flag drives the remaking: invalidate clears it before testing visibility, and updateIfStale
 * sets it once make has returned.
 */
#include "VisibleRefresh.h"

#include <QWidget>

#include <utility>

VisibleRefresh::VisibleRefresh(QWidget *window, std::function<void()> make, bool current)
    : window(window), make(std::move(make)), current(current)
{
}

void VisibleRefresh::invalidate()
{
    current = false;
    if (window->isVisible())
        updateIfStale();
}

void VisibleRefresh::updateIfStale()
{
    if (current)
        return;
    make();
    current = true;
}
