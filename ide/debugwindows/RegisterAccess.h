#pragma once
// What the registers window asks of the debugger of the session: the processor's and the memory
// map's register groups with their descriptions, and register reads and writes. Tests hand in
// their own; the window's own goes to the main window's debugger.
#include <base/memmap/DebuggerRegister.h>

#include <QStringList>
#include <cstdint>

class SymbolicDebuggerInterface;

class RegisterAccess
{
public:
    virtual ~RegisterAccess() = default;

    // Whether it reads the registers of that debugger.
    virtual bool serves(SymbolicDebuggerInterface *debugger) const = 0;

    virtual QStringList registerGroupNames() = 0;
    // Null for a group the debugger does not know.
    virtual const DebuggerRegisterList *registerGroup(const QString &name) = 0;
    // Both false for a group the description does not name.
    virtual void registerGroupDefaults(const QString &name, bool &visible, bool &open) = 0;
    virtual QStringList memoryMapRegisterGroupNames() = 0;
    virtual const DebuggerRegisterList *memoryMapRegisterGroup(const QString &name) = 0;
    // The memory map's group with its information word; the word is left alone for a name the
    // map has no group of.
    virtual const DebuggerRegisterList *groupRegisters(const QString &name, uint32_t &)
    {
        return memoryMapRegisterGroup(name);
    }
    virtual bool readRegister(uint64_t location, uint32_t size, bool isRegisterNumber, uint64_t &value) = 0;
    virtual bool writeRegister(uint64_t location, uint32_t size, uint64_t value, bool isRegisterNumber) = 0;
    // Registers of the target's debug and trace components; false where the debugger has no access.
    virtual bool readDebugRegister(uint64_t, uint32_t, uint64_t &) { return false; }
    virtual bool writeDebugRegister(uint64_t, uint32_t, uint64_t) { return false; }
    virtual uint32_t stackWordSize() { return 4; }
    // The size in bytes of a register whose description gives none.
    virtual uint32_t defaultRegisterSize() { return stackWordSize(); }
    // A written program counter moves the shown execution point.
    virtual void registerWritten(uint64_t, bool) {}
};
