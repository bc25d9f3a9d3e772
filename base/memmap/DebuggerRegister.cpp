#include "DebuggerRegister.h"

DebuggerRegister::~DebuggerRegister() = default;

const std::vector<DebuggerRegisterField> &DebuggerRegister::fieldDescriptions()
{
    return fields;
}
