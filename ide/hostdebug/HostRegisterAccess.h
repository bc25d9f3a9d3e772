#pragma once
// The registers window's access to the host debugger: GDB's registers as one "CPU" group, read and
// written by GDB's register numbers.
#include <debugwindows/RegisterAccess.h>

#include <QByteArrayList>

class GDBHostDebugger;

class HostRegisterAccess : public RegisterAccess
{
public:
    explicit HostRegisterAccess(GDBHostDebugger *debugger);

    bool serves(SymbolicDebuggerInterface *debugger) const override;
    QStringList registerGroupNames() override;
    // The group is made on first use from GDB's register names.
    const DebuggerRegisterList *registerGroup(const QString &name) override;
    void registerGroupDefaults(const QString &name, bool &visible, bool &open) override;
    QStringList memoryMapRegisterGroupNames() override { return {}; }
    const DebuggerRegisterList *memoryMapRegisterGroup(const QString &) override { return nullptr; }
    bool readRegister(uint64_t location, uint32_t size, bool isRegisterNumber, uint64_t &value) override;
    bool writeRegister(uint64_t location, uint32_t size, uint64_t value, bool isRegisterNumber) override;
    uint32_t stackWordSize() override { return 8; }

private:
    GDBHostDebugger *debugger;
    DebuggerRegisterList group;
    // The names the group's registers point into.
    QByteArrayList names;
};
