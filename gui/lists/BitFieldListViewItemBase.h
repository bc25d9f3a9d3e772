#pragma once
// What the register and bit-field rows of the registers tree share: where the value lives, how
// wide it is, the access the debugger has, the last value and its change mark, and the display
// format. A row is a QObject too, so an enumerated field's choice can arrive as a slot.
#include "CorvelTreeWidgetItem.h"
#include "RegisterValueText.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <cstdint>

class BitFieldListViewItemBase : public QObject, public CorvelTreeWidgetItem
{
    Q_OBJECT

public:
    enum Access { ReadWrite = 0, ReadOnly = 1, WriteOnly = 2, NoAccess = 3 };

    // A row under `parent` (top-level without one) with the name in column 0 and the shared row
    // font in columns 0 to 2; register rows start with the "unchanged" mark.
    BitFieldListViewItemBase(QTreeWidgetItem *parent, uint64_t position, uint32_t size, const QString &name,
                             int access, bool withStateIcon);

    // Marks a change against the previous value, colours the text and shows the value.
    virtual void setValue(uint64_t value);
    // Text typed or chosen in the value column, written to the target.
    virtual void setValueText(const QString &text) = 0;
    virtual void display(uint64_t value, const QColor &colour) = 0;
    virtual bool isRegisterRow() const { return false; }
    // Replaces a bit range of the register's value and writes the register; a bit-field row
    // hands it to its register row.
    virtual void writeField(uint32_t lowest, uint32_t count, uint32_t field);
    // The register row a bit field belongs to; the row itself for a register.
    BitFieldListViewItemBase *registerRow();
    QString accessText() const { return ::accessText(access); }
    void clearValueText();

    // The one font of every register-tree row, process-wide; the registers window owns its value.
    static QFont &rowFont();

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
