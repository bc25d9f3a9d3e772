/*
 * Keeps the values and their labels in two parallel lists, so a choice made by label or by
 * position becomes an index and then a write to the register field. The two setValueText overloads
 * go opposite ways: the one with a number updates the row, the one with text writes the field.
 */
#include "BitFieldControllerListItem.h"

BitFieldControllerListItem::BitFieldControllerListItem(QTreeWidgetItem *registerItem, uint32_t lowestBit,
                                                       uint32_t bits, const QString &name, int accessCode,
                                                       const QVector<qint32> &values, const QStringList &valueNames)
    : BitFieldListViewItemBase(registerItem, lowestBit, bits, name, accessCode, false), numbers(values)
{
    // Value 1 named ON gives "ON (1)"; a value beyond the end of the names gets an empty name.
    for (int i = 0; i < numbers.size(); ++i)
        labels << QStringLiteral("%1 (%2)").arg(valueNames.value(i)).arg(numbers.at(i));
}

int BitFieldControllerListItem::indexOfValue(uint64_t fieldValue) const
{
    for (int i = 0; i < numbers.size(); ++i)
        if (uint64_t(uint32_t(numbers.at(i))) == fieldValue)
            return i;
    return -1;
}

int BitFieldControllerListItem::currentIndex() const
{
    // A field never read holds no value: its combo box opens on the first entry, even when some
    // entry stands for 0.
    if (!valid)
        return 0;
    return qMax(0, indexOfValue(value));
}

void BitFieldControllerListItem::setValueText(quint64 shown, const QColor &colour)
{
    const int at = indexOfValue(shown);
    if (at < 0)
        return;
    setText(1, labels.at(at));
    setForeground(1, colour);
}

void BitFieldControllerListItem::setValueText(const QString &text)
{
    writeField(uint32_t(location), width, uint32_t(parseRegisterText(text, 0, Hexadecimal, false)));
}

void BitFieldControllerListItem::activated(const QString &label)
{
    const int at = labels.indexOf(label);
    if (at >= 0)
        selectValue(at);
}

void BitFieldControllerListItem::selectValue(int index)
{
    if (index >= 0 && index < numbers.size())
        writeField(uint32_t(location), width, uint32_t(numbers.at(index)));
}

QString BitFieldControllerListItem::valueTextOfLabel() const
{
    // Works from the text in the column, so it reflects what is displayed, not the stored value.
    const int at = labels.indexOf(text(1));
    return at < 0 ? QString() : QString::number(numbers.at(at));
}
