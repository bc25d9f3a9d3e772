#pragma once
// The registers window's access to the main window's ARM debugger: the register groups of the
// processor's description and of the memory map, which the debugger reads once per session, and
// the core and memory-mapped registers read and written through it.
#include "RegisterAccess.h"

class ARMDebugger;
class CorvelWindow;
class SymbolicDebuggerInterface;

class DebuggerRegisterAccess : public RegisterAccess
{
public:
    explicit DebuggerRegisterAccess(CorvelWindow *window);

    bool serves(SymbolicDebuggerInterface *debugger) const override;

    QStringList registerGroupNames() override;
    const DebuggerRegisterList *registerGroup(const QString &name) override;
    void registerGroupDefaults(const QString &name, bool &visible, bool &open) override;
    QStringList memoryMapRegisterGroupNames() override;
    const DebuggerRegisterList *memoryMapRegisterGroup(const QString &name) override;
    const DebuggerRegisterList *groupRegisters(const QString &name, uint32_t &information) override;
    bool readRegister(uint64_t location, uint32_t size, bool isRegisterNumber, uint64_t &value) override;
    bool writeRegister(uint64_t location, uint32_t size, uint64_t value, bool isRegisterNumber) override;
    bool readDebugRegister(uint64_t location, uint32_t size, uint64_t &value) override;
    bool writeDebugRegister(uint64_t location, uint32_t size, uint64_t value) override;
    void registerWritten(uint64_t location, bool isRegisterNumber) override;
    uint32_t defaultRegisterSize() override;

private:
    CorvelWindow *window;
    ARMDebugger *debugger;
};
