#pragma once
// A debugger register described by an element of a register tree; its bit fields come from the
// element's children when first asked for. The element's tree must outlive the description.
#include "DebuggerRegister.h"

class SymbolicDebuggerInterfaceHelpers;
class XMLElement;

class XMLDebuggerRegister : public DebuggerRegister
{
public:
    // Name, description, size, access and the floating-point flag come from the element now; the
    // start is the maker's to set.
    XMLDebuggerRegister(SymbolicDebuggerInterfaceHelpers *helpers, const XMLElement *element,
                        const char *enumValueAttribute);

    const std::vector<DebuggerRegisterField> &fieldDescriptions() override;

    static int accessCode(const char *access);

    SymbolicDebuggerInterfaceHelpers *helpers;
    const XMLElement *element;
    const char *enumValueAttribute;
    // A memory map's register whose "memory_mapped" says it is not at an address of the bus.
    bool notMemoryMapped = false;

private:
    bool fieldsBuilt = false;
};
