#pragma once
// The explorer's tool tip: the file of the row under the mouse.
#include <gui/qtx/QTxToolTip.h>

class ProjectListView;

class ProjectListViewToolTip : public QTx::ToolTip
{
public:
    explicit ProjectListViewToolTip(ProjectListView *view);

protected:
    void maybeTip(const QPoint &pos) override;
};
