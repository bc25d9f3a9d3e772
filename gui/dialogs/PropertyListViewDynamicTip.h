#pragma once
// The tool tip of a property list's viewport: the inherited contributions of the row under the mouse.
#include <gui/qtx/QTxToolTip.h>

class PropertyListView;

class PropertyListViewDynamicTip : public QTx::ToolTip
{
public:
    explicit PropertyListViewDynamicTip(PropertyListView *view);

protected:
    void maybeTip(const QPoint &pos) override;
};
