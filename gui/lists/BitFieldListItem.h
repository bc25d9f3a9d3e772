#pragma once
// The bit-field rows below a register: a plain numeric field and a one-bit field shown as a check
// box. Each writes its bits into the register through the register row.
#include "BitFieldListViewItemBase.h"

class BitFieldListItem : public BitFieldListViewItemBase
{
    Q_OBJECT

public:
    BitFieldListItem(QTreeWidgetItem *registerItem, uint32_t lowestBit, uint32_t width, const QString &name,
                     int access);

    // Parses a number and writes it into the field's bits.
    void setValueText(const QString &text) override;
    void display(uint64_t shown, const QColor &colour) override;
    void setFormat(int newFormat);
};

class BitFieldCheckedListItem : public BitFieldListViewItemBase
{
    Q_OBJECT

public:
    BitFieldCheckedListItem(QTreeWidgetItem *registerItem, uint32_t bit, const QString &name, int access);

    // "1" sets the bit, anything else clears it.
    void setValueText(const QString &text) override;
    void display(uint64_t shown, const QColor &colour) override;
};
