#pragma once
// The tool tip of the quick-open list: the full path of the row under the mouse.
#include <gui/qtx/QTxToolTip.h>

class CorvelListBox;

class QuickOpenDynamicTip : public QTx::ToolTip
{
public:
    explicit QuickOpenDynamicTip(CorvelListBox *list);

protected:
    void maybeTip(const QPoint &pos) override;
};
