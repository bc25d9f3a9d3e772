#pragma once
// "Debug Locate": the debugger's core registers with their values, which the user edits (on ARM
// r0 to r15, bit 0 of the program counter selecting the Thumb state, and the status register);
// accepting them makes the debugger show the program as those registers describe it.
#include <QDialog>

#include <cstdint>
#include <vector>

class ARMDebugger;
class QTreeWidget;

class DebugLocateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DebugLocateDialog(QWidget *parent);

    QTreeWidget *registerList() const { return list; }
    // Each row's value, read with the C base prefixes ("0x" hexadecimal, a leading 0 octal, else
    // decimal); a text that does not parse is 0.
    std::vector<uint64_t> values() const;

public slots:
    void accept() override;

private:
    // The current registers, where a debugger holds a target that has them.
    void fillFrom(ARMDebugger *debugger);

    QTreeWidget *list;
};
