/*
 * Offers a fixed set of refresh periods and applies the chosen one to a timer and button passed in
 * by the caller. The same timer serves periodic refreshes and single delayed ones, so each path
 * sets the single-shot mode before starting it.
 */
#include "MemoryRefreshMenu.h"

#include <gui/icons/IconCatalogue.h>

#include <QTimer>
#include <QToolButton>

namespace {
const struct {
    const char *text;
    int period;
} refreshItems[] = {
    {"No Auto Refresh", 0},
    {"Refresh Twice a Second", 500},
    {"Refresh Every Second", 1000},
    {"Refresh Every Two Seconds", 2000},
    {"Refresh Every Three Seconds", 3000},
    {"Refresh Every Four Seconds", 4000},
    {"Refresh Every Five Seconds", 5000},
    {"Refresh Every Ten Seconds", 10000},
    {"Refresh Every Minute", 60000},
};
} // namespace

MemoryRefreshMenu::MemoryRefreshMenu(QWidget *parent) : CorvelPopupMenu(parent, "memory-refresh-menu")
{
    for (const auto &item : refreshItems)
        insertItem(QLatin1String(item.text), nullptr, nullptr, QKeySequence(), item.period);
}

void MemoryRefreshMenu::setPeriod(int oldPeriod, int period, QTimer &timer, QToolButton *button)
{
    // Unchecking comes before checking, so an item stays checked when both periods are equal.
    if (QAction *old = findItem(oldPeriod)) {
        old->setCheckable(true);
        old->setChecked(false);
    }
    QAction *item = findItem(period);
    if (item) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    // With period 0 this stops any running timer, including a pending delayed refresh; 500
    // restarts it to fire twice a second.
    if (timer.isActive() || period != 0) {
        if (period != 0) {
            timer.setSingleShot(false);
            timer.start(period);
            if (period > 0) {
                button->setToolTip(item ? item->text() : QString());
                button->setIcon(catalogueIcon("AutoRefresh"));
                return;
            }
        } else {
            timer.stop();
        }
    }
    button->setToolTip(QStringLiteral("Refresh"));
    button->setIcon(catalogueIcon("Refresh"));
}

void MemoryRefreshMenu::delayRefresh(QTimer &timer)
{
    // A pending delayed refresh is not restarted either, so repeated calls cannot keep postponing
    // it.
    if (timer.isActive())
        return;
    timer.setSingleShot(true);
    timer.start(1000);
}
