#include "BitFieldListViewItemBase.h"

#include <settings/ColorSchemes.h>

#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

namespace {

QIcon markIcon(bool changedValue)
{
    QPixmap square(16, 16);
    square.fill(changedValue ? QColor(Qt::red) : QColor(Qt::gray));
    return QIcon(square);
}

} // namespace

void BitFieldListViewItemBase::setValue(uint64_t newValue)
{
    changed = valid && newValue != value;
    QTreeWidgetItem *item = treeItem();
    item->setIcon(0, markIcon(changed));
    QColor colour =
        ColorSchemes::instance().currentScheme().entries[changed ? ColorScheme::ValueChanged : ColorScheme::Value].color;
    if (!colour.isValid() && item->treeWidget())
        colour = item->treeWidget()->palette().color(QPalette::Text);
    if (!colour.isValid())
        colour = Qt::black;
    if (access == ReadOnly)
        colour.setAlpha(128);
    value = newValue;
    valid = true;
    display(newValue, colour);
}

void BitFieldListViewItemBase::clearValueText()
{
    treeItem()->setText(1, QString());
}

BitFieldListViewItemBase *registerRowBase(QTreeWidgetItem *item)
{
    return dynamic_cast<BitFieldListViewItemBase *>(item);
}
