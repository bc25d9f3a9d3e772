#include "BitFieldControllerListItem.h"

#include <QTreeWidget>

namespace {

// QTreeWidget keeps its index-to-item lookup protected.
struct ItemLookup : QTreeWidget {
    using QTreeWidget::itemFromIndex;
};

} // namespace

BitFieldControllerListItem::BitFieldControllerListItem(QTreeWidget *parent, const QStringList &valueNames,
                                                       const QList<quint64> &values, quint64 currentValue)
    : CorvelTreeWidgetItem(parent), names(valueNames), numbers(values), current(currentValue)
{
}

int BitFieldControllerListItem::currentValueIndex() const
{
    return qMax(0, numbers.indexOf(current));
}

void BitFieldControllerListItem::valueChosen(const QString &name)
{
    const int at = names.indexOf(name);
    if (at >= 0 && at < numbers.size())
        current = numbers[at];
}

BitFieldControllerListItem *bitFieldItemAt(QTreeWidget *tree, const QModelIndex &index)
{
    if (!tree)
        return nullptr;
    return dynamic_cast<BitFieldControllerListItem *>(static_cast<ItemLookup *>(tree)->itemFromIndex(index));
}
