#pragma once
// The bit-field rows below a register: a plain numeric field, a one-bit field shown as a check box
// and a field with named values chosen from a combo box. Each writes its bits into the register.
#include "BitFieldListViewItemBase.h"

#include <gui/lists/BitFieldControllerListItem.h>
#include <gui/lists/CorvelTreeWidgetItem.h>

struct DebuggerRegisterField;

// What the three kinds share: the field's place in its register and its texts.
class BitFieldRow : public BitFieldListViewItemBase
{
public:
    RegistersWindowListViewItem *registerRow() override;
    // Parses a number and writes it into the field's bits.
    void setValueText(const QString &text) override;

protected:
    void describe(const DebuggerRegisterField &field, const RegistersWindowListViewItem &owner);
};

class BitFieldListItem : public CorvelTreeWidgetItem, public BitFieldRow
{
public:
    BitFieldListItem(RegistersWindowListViewItem *owner, const DebuggerRegisterField &field);

    QTreeWidgetItem *treeItem() override { return this; }
    void display(uint64_t shown, const QColor &colour) override;
    void setFormat(int newFormat);
};

class BitFieldCheckedListItem : public CorvelTreeWidgetItem, public BitFieldRow
{
public:
    BitFieldCheckedListItem(RegistersWindowListViewItem *owner, const DebuggerRegisterField &field);

    QTreeWidgetItem *treeItem() override { return this; }
    // "1" sets the bit, anything else clears it.
    void setValueText(const QString &text) override;
    void display(uint64_t shown, const QColor &colour) override;
};

// The enumerated field of a register: the toolkit's row of named values, whose choice is written
// into the register's bits. The combo box of the tree's delegate offers the labels "NAME (value)".
class RegisterEnumFieldItem : public BitFieldControllerListItem, public BitFieldRow
{
public:
    RegisterEnumFieldItem(RegistersWindowListViewItem *owner, const DebuggerRegisterField &field);

    QTreeWidgetItem *treeItem() override { return this; }
    void display(uint64_t shown, const QColor &colour) override
    {
        BitFieldControllerListItem::setValueText(shown, colour);
    }
    using BitFieldRow::setValueText;
    void selectValue(int index) override;
    // The value, in decimal, whose label the value column shows; empty when none matches.
    QString valueTextOfLabel() const;
};
