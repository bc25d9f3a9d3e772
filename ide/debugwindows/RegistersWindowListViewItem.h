#pragma once
// A register's row: reads the register through the window's debugger access, shows it in its
// display format and writes what the user types, whole or one bit field at a time.
#include <gui/lists/BitFieldListViewItemBase.h>

class PropertyValue;
class RegisterAccess;
class RegistersWindow;

class RegistersWindowListViewItem : public BitFieldListViewItemBase
{
    Q_OBJECT

public:
    // A register row under the group row; size 0 takes the debugger's register size. The display
    // option is the window's Show Digit Separator setting, not owned, and may be null.
    RegistersWindowListViewItem(QTreeWidgetItem *parentItem, uint64_t position, uint32_t size, const QString &name,
                                int access, PropertyValue *displayOption);

    bool isRegisterRow() const override { return true; }
    void setValueText(const QString &text) override;
    void display(uint64_t value, const QColor &colour) override;
    // Register rows sort by location; other rows keep the tree's own order.
    bool operator<(const QTreeWidgetItem &other) const override;

    // Without force, write-only registers and those without access are not read.
    void readValue(bool force);
    void writeField(uint32_t lowest, uint32_t count, uint32_t field) override;
    void setFormat(int newFormat);
    void refreshDisplay();
    bool readFromTarget(uint64_t at, uint32_t size, uint64_t &result);
    bool writeToTarget(uint64_t at, uint32_t size, uint64_t newValue);
    // The choice index of the window's Show Digit Separator setting.
    int digitSeparatorSetting() const;

private:
    // Writes unless read-only; shows a value that cannot be read back, else reads it again.
    void commit(uint64_t newValue);
    // The debugger of the window whose tree holds the row.
    RegisterAccess *registerAccess() const;

    PropertyValue *displayOption;
};
