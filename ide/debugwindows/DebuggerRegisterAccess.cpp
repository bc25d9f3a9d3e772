/*
 * Forwards register queries, reads and writes to the ARM debugger the main window had when this
 * object was made. With no debugger or one of another kind the pointer is null, and the answers
 * are empty, null or false, save for the default size, which comes from the base class. The
 * pointer is not renewed, so serves tells a caller whether the object still fits a given debugger.
 */
#include "DebuggerRegisterAccess.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/arm/core/ARMDebugger.h>

// The window must not be null, since its debugger is asked for at once.
DebuggerRegisterAccess::DebuggerRegisterAccess(CorvelWindow *main)
    : window(main), debugger(dynamic_cast<ARMDebugger *>(main->debugger()))
{
}

bool DebuggerRegisterAccess::serves(SymbolicDebuggerInterface *current) const
{
    // Null is refused first; otherwise no debugger would match an object that has none.
    return current && current == static_cast<SymbolicDebuggerInterface *>(debugger);
}

QStringList DebuggerRegisterAccess::registerGroupNames()
{
    return debugger ? debugger->registerGroupNames() : QStringList();
}

const DebuggerRegisterList *DebuggerRegisterAccess::registerGroup(const QString &name)
{
    return debugger ? debugger->registerGroup(name) : nullptr;
}

void DebuggerRegisterAccess::registerGroupDefaults(const QString &name, bool &visible, bool &open)
{
    // Set before the debugger is asked, so the caller gets defined flags without one.
    visible = open = false;
    if (debugger)
        debugger->registerGroupDefaults(name, visible, open);
}

QStringList DebuggerRegisterAccess::memoryMapRegisterGroupNames()
{
    return debugger ? debugger->memoryMapRegisterGroupNames() : QStringList();
}

const DebuggerRegisterList *DebuggerRegisterAccess::memoryMapRegisterGroup(const QString &name)
{
    return debugger ? debugger->memoryMapRegisterGroup(name) : nullptr;
}

const DebuggerRegisterList *DebuggerRegisterAccess::groupRegisters(const QString &name, uint32_t &information)
{
    return debugger ? debugger->groupRegisters(name, information) : nullptr;
}

bool DebuggerRegisterAccess::readRegister(uint64_t location, uint32_t size, bool isRegisterNumber, uint64_t &value)
{
    if (!debugger)
        return false;
    // Sizes 1 and 2 are their own kind; any other, such as 4, becomes 0.
    const int kind = size == 1 ? 1 : size == 2 ? 2 : 0;
    return debugger->readLocation(window->currentFrame(), uint32_t(location), kind, isRegisterNumber, value);
}

bool DebuggerRegisterAccess::writeRegister(uint64_t location, uint32_t size, uint64_t value, bool isRegisterNumber)
{
    if (!debugger)
        return false;
    // The same mapping as in readRegister, so that a register is written with the kind it is read
    // with.
    const int kind = size == 1 ? 1 : size == 2 ? 2 : 0;
    return debugger->writeLocation(window->currentFrame(), uint32_t(location), kind, value, isRegisterNumber);
}

bool DebuggerRegisterAccess::readDebugRegister(uint64_t location, uint32_t size, uint64_t &value)
{
    return debugger && debugger->readDebugRegister(uint32_t(location), size, value);
}

bool DebuggerRegisterAccess::writeDebugRegister(uint64_t location, uint32_t size, uint64_t value)
{
    return debugger && debugger->writeDebugRegister(uint32_t(location), size, value);
}

uint32_t DebuggerRegisterAccess::defaultRegisterSize()
{
    return debugger ? debugger->defaultRegisterSize() : RegisterAccess::defaultRegisterSize();
}

void DebuggerRegisterAccess::registerWritten(uint64_t location, bool isRegisterNumber)
{
    // A memory address may equal the program counter's number, so only a location that is a
    // register number counts. After such a write the window is asked to show the next statement.
    if (debugger && isRegisterNumber && debugger->isProgramCounter(int(location)))
        window->debugShowNextClicked();
}
