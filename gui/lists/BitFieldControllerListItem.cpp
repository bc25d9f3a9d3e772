#include "BitFieldControllerListItem.h"

#include <QColor>
#include <QTreeWidget>

BitFieldControllerListItem::BitFieldControllerListItem(QTreeWidget *parent, const QStringList &valueNames,
                                                       const QList<quint64> &values, quint64 currentValue)
    : CorvelTreeWidgetItem(parent), names(valueNames), numbers(values), current(currentValue)
{
}

int BitFieldControllerListItem::currentValueIndex() const
{
    return qMax(0, numbers.mid(0, names.size()).indexOf(current));
}

void BitFieldControllerListItem::setValueText(quint64 value, const QColor &colour)
{
    const int at = numbers.indexOf(value);
    if (at < 0 || at >= names.size())
        return;
    current = value;
    setText(1, names.at(at));
    setForeground(1, colour);
}

void BitFieldControllerListItem::activated(const QString &name)
{
    const int at = names.indexOf(name);
    if (at >= 0)
        selectValue(at);
}

void BitFieldControllerListItem::selectValue(int index)
{
    if (index >= 0 && index < numbers.size())
        current = numbers[index];
}
