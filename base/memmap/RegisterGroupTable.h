#pragma once
// The ARM debugger's register groups from register trees: each group's element and, once asked for,
// its register descriptions. The debugger derives from it for core registers and the connection.
#include "DebuggerRegister.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class MemoryMapElement;
class SymbolicDebuggerInterfaceHelpers;
class XMLElement;

// The number of a core register named by a "start" text written as "@" and its name.
using CoreRegisterNumbering = std::function<uint32_t(const QString &name)>;

class RegisterGroupTable
{
public:
    // Neither the helpers nor the elements are owned; both must outlive the table.
    explicit RegisterGroupTable(SymbolicDebuggerInterfaceHelpers *helpers);
    RegisterGroupTable(const RegisterGroupTable &) = delete;
    RegisterGroupTable &operator=(const RegisterGroupTable &) = delete;
    virtual ~RegisterGroupTable();

    // A group added again under its name forgets the descriptions built for the old element.
    void addGroup(const QString &name, const XMLElement *element);
    // Null for a group the table does not know; built on the first request, then the same list.
    const DebuggerRegisterList *groupRegisters(const QString &name);
    // What the target connection describes, else the group's own list.
    const DebuggerRegisterList *registersOfGroup(const QString &name);

    // The number of a core register, for "start" texts written as "@" and its name.
    virtual uint32_t coreRegisterNumber(const QString &name) = 0;

    // The descriptions of a group element of a processor's register description: its "Register"
    // children that have a start and apply to the target.
    static std::unique_ptr<DebuggerRegisterList> groupElementRegisters(SymbolicDebuggerInterfaceHelpers *helpers,
                                                                       const XMLElement *element,
                                                                       const CoreRegisterNumbering &coreNumber);
    // The descriptions of a memory map's register group, from every element of that name in turn:
    // segments, roots, groups and processors are walked into, each register yields one.
    static std::unique_ptr<DebuggerRegisterList>
    memoryMapGroupRegisters(SymbolicDebuggerInterfaceHelpers *helpers, const std::vector<const MemoryMapElement *> &elements,
                            const CoreRegisterNumbering &coreNumber);

protected:
    // Null or empty when the connection describes no such group.
    virtual const DebuggerRegisterList *connectionGroupRegisters(const QString &name);

private:
    struct Group
    {
        const XMLElement *element = nullptr;
        std::unique_ptr<DebuggerRegisterList> registers;
    };

    SymbolicDebuggerInterfaceHelpers *helpers;
    std::map<QString, Group> groups;
};
