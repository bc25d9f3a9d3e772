#pragma once
// The registers window's access to the main window's ARM debugger: the processor's register groups
// from the installation's CPU register description, read once per debug session, and the core
// and memory-mapped registers read and written through the debugger.
#include "RegisterAccess.h"

#include <memory>

class ARMDebugger;
class CorvelWindow;
class ProjectElement;
class CPURegistersXMLPP2;
class RegisterGroupTable;
class SymbolicDebuggerInterface;
class SystemMacros;
class TargetPropertyFilter;

class DebuggerRegisterAccess : public RegisterAccess
{
public:
    explicit DebuggerRegisterAccess(CorvelWindow *window);
    ~DebuggerRegisterAccess() override;

    bool serves(SymbolicDebuggerInterface *debugger) const override;
    // A project property of the debugged configuration with its macros expanded.
    static QString projectProperty(CorvelWindow *window, ProjectElement *project, const QString &configuration,
                                   const char *name);

    QStringList registerGroupNames() override { return groupNames; }
    const DebuggerRegisterList *registerGroup(const QString &name) override;
    void registerGroupDefaults(const QString &name, bool &visible, bool &open) override;
    QStringList memoryMapRegisterGroupNames() override { return {}; }
    const DebuggerRegisterList *memoryMapRegisterGroup(const QString &) override { return nullptr; }
    bool readRegister(uint64_t location, uint32_t size, bool isRegisterNumber, uint64_t &value) override;
    bool writeRegister(uint64_t location, uint32_t size, uint64_t value, bool isRegisterNumber) override;
    void registerWritten(uint64_t location, bool isRegisterNumber) override;

private:
    CorvelWindow *window;
    ARMDebugger *debugger;
    std::unique_ptr<SystemMacros> macros;
    std::unique_ptr<CPURegistersXMLPP2> document;
    std::unique_ptr<TargetPropertyFilter> filter;
    std::unique_ptr<RegisterGroupTable> groups;
    QStringList groupNames;
    QStringList visibleGroups, openGroups;
};
