/*
 * Gives out a register's bit fields as pointer and count, going through the virtual
 * fieldDescriptions so that an override's list is used.
 */
#include "DebuggerRegister.h"

DebuggerRegister::~DebuggerRegister() = default;

const DebuggerRegisterField *DebuggerRegister::bitFields(int &count)
{
    const std::vector<DebuggerRegisterField> &list = fieldDescriptions();
    fieldCount = count = int(list.size());
    return list.data();
}

const std::vector<DebuggerRegisterField> &DebuggerRegister::fieldDescriptions()
{
    return fields;
}
