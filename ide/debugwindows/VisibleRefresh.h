#pragma once
// Contents a window makes only while it is shown: marked stale, a shown window makes them again at
// once and a hidden one when it is next shown, so that hidden windows cost nothing.
#include <functional>

class QWidget;

class VisibleRefresh
{
public:
    VisibleRefresh(QWidget *window, std::function<void()> make, bool current);

    // Stale from now on; made again at once while the window is shown.
    void invalidate();
    // Makes the contents when they are stale; a make that fails (throws) leaves them stale.
    void updateIfStale();
    bool isCurrent() const { return current; }

private:
    QWidget *window;
    std::function<void()> make;
    bool current;
};
