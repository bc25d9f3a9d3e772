#pragma once
// The register descriptions of the debugger's register groups, made from register trees; the
// debugger keeps each group's list once made.
#include "DebuggerRegister.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MemoryMapElement;
class SymbolicDebuggerInterfaceHelpers;
class XMLElement;

// The number of a core register named by a "start" text written as "@" and its name.
using CoreRegisterNumbering = std::function<uint32_t(const QString &name)>;

class RegisterGroupTable
{
public:
    RegisterGroupTable() = delete;

    // The descriptions of a group element of a processor's register description: its "Register"
    // children that have a start and apply to the target.
    static std::unique_ptr<DebuggerRegisterList> groupElementRegisters(SymbolicDebuggerInterfaceHelpers *helpers,
                                                                       const XMLElement *element,
                                                                       const CoreRegisterNumbering &coreNumber);
    // The descriptions of a memory map's register group, from every element of that name in turn:
    // segments, roots, groups and processors are walked into, each register yields one with all of
    // its fields.
    static std::unique_ptr<DebuggerRegisterList>
    memoryMapGroupRegisters(const std::vector<const MemoryMapElement *> &elements, const CoreRegisterNumbering &coreNumber);
};
