#pragma once
// A register's row: reads the register through the window's debugger access, shows it in its
// display format and writes what the user types, whole or one bit field at a time.
#include "BitFieldListViewItemBase.h"

#include <gui/lists/CorvelTreeWidgetItem.h>

class DebuggerRegister;
class RegistersWindow;

class RegistersWindowListViewItem : public CorvelTreeWidgetItem, public BitFieldListViewItemBase
{
public:
    RegistersWindowListViewItem(RegistersWindow *window, QTreeWidgetItem *group, const DebuggerRegister &description);

    QTreeWidgetItem *treeItem() override { return this; }
    RegistersWindowListViewItem *registerRow() override { return this; }
    bool isRegisterRow() const override { return true; }
    void setValueText(const QString &text) override;
    void display(uint64_t value, const QColor &colour) override;
    // Register rows sort by location; other rows keep the tree's own order.
    bool operator<(const QTreeWidgetItem &other) const override;

    // Without force, write-only registers and those without access are not read.
    void readValue(bool force);
    void writeField(uint32_t lowest, uint32_t count, uint32_t field);
    void setFormat(int newFormat);
    void refreshDisplay();
    bool readFromTarget(uint64_t at, uint32_t size, uint64_t &result);
    bool writeToTarget(uint64_t at, uint32_t size, uint64_t newValue);
    // The choice index of the window's Show Digit Separator setting.
    int digitSeparatorSetting() const;

private:
    // Writes unless read-only; shows a value that cannot be read back, else reads it again.
    void commit(uint64_t newValue);

    RegistersWindow *window;
};
