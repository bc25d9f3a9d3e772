#pragma once
// "Debug Locate": the debugger's core registers with their values, which the user edits (on ARM
// r0 to r15, bit 0 of the program counter selecting the Thumb state, and the status register);
// accepting them makes the debugger show the program as those registers describe it.
#include <QDialog>

#include <cstdint>
#include <vector>

class CorvelListView;
class SymbolicDebuggerInterface;

class DebugLocateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DebugLocateDialog(QWidget *parent);

    CorvelListView *registerList() const { return list; }
    // Each row's value, read with the C base prefixes ("0x" hexadecimal, a leading 0 octal, else
    // decimal); a text that does not parse is 0.
    std::vector<uint64_t> values() const;

public slots:
    void accept() override;

private:
    // One row per core register, its value as "@name" evaluates in the innermost frame.
    void fillFrom(SymbolicDebuggerInterface *debugger);

    CorvelListView *list;
};
