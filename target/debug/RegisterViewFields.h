#pragma once
// Short forms for the bit fields of the debug layers' register views: a field by its first and
// last bit, a one-bit field, and the names of a field's values.
#include "target/trace/ARMDebuggerRegister.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace RegisterViewFields {

using Fields = std::vector<DebuggerRegisterField>;

struct Field
{
    const char *name;
    unsigned first, last;
    std::vector<DebuggerRegisterEnum> values = {};
};

inline Fields fields(std::initializer_list<Field> list)
{
    Fields out;
    for (const Field &f : list) {
        DebuggerRegisterField field;
        field.name = f.name;
        field.start = f.first;
        field.size = f.last - f.first + 1;
        field.enums = f.values;
        out.push_back(field);
    }
    return out;
}

inline Field bit(const char *name, unsigned position) { return {name, position, position}; }

inline std::vector<DebuggerRegisterEnum> values(std::initializer_list<std::pair<uint64_t, const char *>> list)
{
    std::vector<DebuggerRegisterEnum> out;
    for (const auto &[value, name] : list)
        out.push_back({name, nullptr, value});
    return out;
}

} // namespace RegisterViewFields
