/*
 * Paints a symbol row by hand, the name first and the detail in the space left of the row's width.
 * It reads the row at each paint, so the row must outlive the widget.
 */
#include "SymbolTreeSymbolItemWidget.h"
#include "SymbolTreeItem.h"

#include <QPainter>

SymbolTreeSymbolItemWidget::SymbolTreeSymbolItemWidget(SymbolTreeSymbolItem *row, QWidget *parent)
    : QWidget(parent), row(row)
{
}

void SymbolTreeSymbolItemWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The parent's colours are used so that the painted background matches the tree around it.
    const QPalette &palette = parentWidget() ? parentWidget()->palette() : this->palette();
    painter.fillRect(rect(), palette.brush(row->isSelected() ? QPalette::Highlight : QPalette::Base));
    const QFontMetrics metrics = fontMetrics();
    const int nameWidth = metrics.horizontalAdvance(row->name());
    painter.drawText(QRect(0, 0, nameWidth, height()), Qt::AlignCenter, row->name());
    if (row->detail.isEmpty())
        return;
    // One average character separates the name from the detail.
    const int left = nameWidth + metrics.averageCharWidth();
    painter.setOpacity(0.6);
    painter.drawText(QRect(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(row->detail, Qt::ElideRight, width() - left));
}
