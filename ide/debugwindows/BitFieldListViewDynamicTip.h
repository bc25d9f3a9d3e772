#pragma once
// The registers tree's tool tip: a register's or bit field's name and place, its value in the
// formats the extended tool-tip settings switch on, and its description.
#include <gui/qtx/QTxToolTip.h>

class QTreeWidget;
class QTreeWidgetItem;

class BitFieldListViewDynamicTip : public QTx::ToolTip
{
public:
    explicit BitFieldListViewDynamicTip(QTreeWidget *tree);

    // Empty for other rows, while no extended format is on, and when the row has no place, no value
    // rows and no description.
    static QString tipText(QTreeWidgetItem *item);

protected:
    void maybeTip(const QPoint &position) override;
};
