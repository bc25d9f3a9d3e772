#pragma once
// What the rows below a register group share: where the value lives, how wide it is, the access
// the debugger has, the last value and its change mark, and the display format.
#include "RegisterValueText.h"

#include <QColor>
#include <QString>
#include <cstdint>

class QTreeWidgetItem;
class RegistersWindowListViewItem;

class BitFieldListViewItemBase
{
public:
    enum Access { ReadWrite = 0, ReadOnly = 1, WriteOnly = 2, NoAccess = 3 };

    virtual ~BitFieldListViewItemBase() = default;

    virtual QTreeWidgetItem *treeItem() = 0;
    // Marks a change against the previous value, colours the text and shows the value.
    void setValue(uint64_t value);
    // Text typed or chosen in the value column, written to the target.
    virtual void setValueText(const QString &text) = 0;
    virtual void display(uint64_t value, const QColor &colour) = 0;
    virtual bool isRegisterRow() const { return false; }
    // The register row a bit field belongs to; the row itself for a register.
    virtual RegistersWindowListViewItem *registerRow() = 0;
    QString accessText() const { return ::accessText(access); }
    void clearValueText();

    uint64_t location = 0;
    uint32_t width = 0;
    uint64_t value = 0;
    bool valid = false;
    int access = ReadWrite;
    QString description;
    bool isRegisterNumber = false;
    bool isFloat = false;
    // Reached through the debugger's debug-register operations, not as a core or memory register.
    bool isDebugRegister = false;
    int format = Hexadecimal;
    // Set by the last setValue: the value differed from the one before.
    bool changed = false;
};

// The rows of the registers tree by kind, for the window's tests of the current row.
BitFieldListViewItemBase *registerRowBase(QTreeWidgetItem *item);
