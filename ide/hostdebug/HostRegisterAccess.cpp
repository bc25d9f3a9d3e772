/*
 * Passes the registers window's requests on to the GDB host debugger, with a location taken as
 * GDB's register number. The "CPU" group is built from the debugger's registers once and then
 * kept.
 */
#include "HostRegisterAccess.h"

#include "GDBHostDebugger.h"

HostRegisterAccess::HostRegisterAccess(GDBHostDebugger *debugger) : debugger(debugger) {}

bool HostRegisterAccess::serves(SymbolicDebuggerInterface *current) const
{
    // A null current is refused, even if the debugger were null too.
    return current && current == static_cast<SymbolicDebuggerInterface *>(debugger);
}

const DebuggerRegisterList *HostRegisterAccess::registerGroup(const QString &name)
{
    if (name != QLatin1String("CPU"))
        return nullptr;
    // An empty group counts as not made yet, so if GDB had no registers to name, the next call
    // asks again.
    if (group.empty()) {
        for (GDBRegister *source : debugger->registers(name)) {
            // The bytes are copied because the entry keeps a bare pointer; names must live and
            // stay unchanged as long as group does.
            names << QByteArray(source->name);
            auto entry = std::make_unique<DebuggerRegister>();
            entry->name = names.last().constData();
            entry->number = source->number;
            entry->size = 8;
            entry->access = DebuggerRegister::ReadWrite;
            entry->isRegisterNumber = true;
            entry->flag1 = false;
            group.push_back(std::move(entry));
        }
    }
    return &group;
}

QStringList HostRegisterAccess::registerGroupNames()
{
    return debugger->registerGroupNames();
}

void HostRegisterAccess::registerGroupDefaults(const QString &name, bool &visible, bool &open)
{
    debugger->registerGroupDefaults(name, visible, open);
}

bool HostRegisterAccess::readRegister(uint64_t location, uint32_t size, bool, uint64_t &value)
{
    return debugger->readRegister(nullptr, int(location), int(size), false, value);
}

bool HostRegisterAccess::writeRegister(uint64_t location, uint32_t size, uint64_t value, bool)
{
    return debugger->writeRegister(nullptr, int(location), int(size), value, false);
}
