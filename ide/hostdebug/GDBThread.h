#pragma once
// One thread of the debugged program as GDB announces it, with what "-thread-info" last said of it.
#include <debugger/frontend/DebuggerThread.h>

#include <QString>

class GDBThread : public DebuggerThread
{
public:
    explicit GDBThread(const QString &id) : threadId(id) {}

    // The threads window's "ID", "Location", "Address" and "State".
    QString columnText(int column) const override;
    // 1 stopped, 2 running, 0 otherwise.
    int state() const override { return stateNumber; }

    const QString &id() const { return threadId; }
    void setName(const QString &text) { name = text; }
    void setFunctionName(const QString &text) { functionName = text; }
    void setAddressText(const QString &text) { addressText = text; }
    // Exactly "stopped" or "running"; any other text is no state.
    void setState(const QString &text);

private:
    QString threadId, name, functionName, addressText;
    int stateNumber = 0;
};
