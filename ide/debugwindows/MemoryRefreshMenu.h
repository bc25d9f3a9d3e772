#pragma once
// The "Auto Refresh" menu of the memory and frame buffer windows: one item per period, its id the
// period in milliseconds, and the period's effect on the window's timer and refresh button.
#include <gui/menus/CorvelPopupMenu.h>

class QTimer;
class QToolButton;

class MemoryRefreshMenu : public CorvelPopupMenu
{
    Q_OBJECT

public:
    explicit MemoryRefreshMenu(QWidget *parent);

    // Checks the item of the period and runs the timer with it; the button names the period.
    void setPeriod(int oldPeriod, int period, QTimer &timer, QToolButton *button);
    // Starts one refresh a second from now unless a periodic refresh runs.
    static void delayRefresh(QTimer &timer);
};
