#pragma once
// The tool tip of a history list: the target of the link under the mouse in a news preview, and
// what the URL, Rating and Pin cells of a link row are for.
#include <gui/qtx/QTxToolTip.h>

class RSSTip : public QTx::ToolTip
{
public:
    // Filters the tips of a history list's viewport.
    explicit RSSTip(QWidget *viewport) : QTx::ToolTip(viewport) {}

    // The tip at a viewport point and the rectangle it holds for; an empty text for none.
    QString tipText(const QPoint &point, QRect *rect) const;

protected:
    void maybeTip(const QPoint &point) override;
};
