/*
 * Turns typed text into register writes and shown values into row text or a check mark. Typed text
 * leaves through writeField towards the register row, and neither setValueText touches its own
 * row's display. What the row shows changes when setValue calls display.
 */
#include "BitFieldListItem.h"

BitFieldListItem::BitFieldListItem(QTreeWidgetItem *registerItem, uint32_t lowestBit, uint32_t bits,
                                   const QString &name, int accessCode)
    : BitFieldListViewItemBase(registerItem, lowestBit, bits, name, accessCode, false)
{
}

void BitFieldListItem::setValueText(const QString &text)
{
    writeField(uint32_t(location), width, uint32_t(parseRegisterText(text, 0, Hexadecimal, false)));
}

void BitFieldListItem::display(uint64_t shown, const QColor &colour)
{
    setText(1, formatRegisterValue(shown, 0, width, format, false, false));
    setForeground(1, colour);
}

void BitFieldListItem::setFormat(int newFormat)
{
    // Passing the stored value through setValue again rewrites the text in the new format. It also
    // clears the change mark, since the value equals itself. A row without a value yet only keeps
    // the format.
    format = newFormat;
    if (valid)
        setValue(value);
}

BitFieldCheckedListItem::BitFieldCheckedListItem(QTreeWidgetItem *registerItem, uint32_t bit, const QString &name,
                                                 int accessCode)
    : BitFieldListViewItemBase(registerItem, bit, 1, name, accessCode, false)
{
    // Has to follow the base constructor, which removes this flag from every row.
    setFlags(flags() | Qt::ItemIsUserCheckable);
    setCheckState(1, Qt::Unchecked);
}

void BitFieldCheckedListItem::setValueText(const QString &text)
{
    writeField(uint32_t(location), 1, text == QLatin1String("1") ? 1 : 0);
}

void BitFieldCheckedListItem::display(uint64_t shown, const QColor &colour)
{
    setCheckState(1, shown ? Qt::Checked : Qt::Unchecked);
    setText(1, shown ? QStringLiteral("1") : QStringLiteral("0"));
    setForeground(1, colour);
}
