#pragma once
// The tool tip of a variable view's rows: the value in the chosen bases with the row's address,
// size and type.
#include <gui/qtx/QTxToolTip.h>

class VariableViewItem;

class VariableViewDynamicTip : public QTx::ToolTip
{
public:
    explicit VariableViewDynamicTip(QWidget *viewport) : QTx::ToolTip(viewport) {}
    // The tip of a row; empty when there is nothing to show.
    static QString tipText(const VariableViewItem *row);

protected:
    void maybeTip(const QPoint &pos) override;
};
