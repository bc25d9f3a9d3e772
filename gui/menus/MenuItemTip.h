#pragma once
// Shows the tool tip of the popup-menu entry under the mouse, unless it only repeats the entry.
#include <gui/qtx/QTxToolTip.h>

class QAction;
class QMenu;

class MenuItemTip : public QTx::ToolTip
{
public:
    explicit MenuItemTip(QMenu *menu);

    // The tip worth showing for an entry: empty when it says no more than the entry's text.
    static QString tipFor(const QAction *action);

protected:
    void maybeTip(const QPoint &pos) override;
};
