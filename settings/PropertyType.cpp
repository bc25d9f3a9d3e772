/*
 * Maps type codes to names and back through one table indexed by code, so the table's order must
 * follow PropertyType::Code.
 */
#include "PropertyType.h"

#include <cstring>

namespace {
const char *const typeNames[] = {
    "Boolean",  "Integer", "IntegerHex",     "IntegerRange", "String",     "FileName",
    "ProjFileName", "StringList", "DirPath", "DirPathList",  "Enumeration", "Color",
    "Font",     "FixedPitchFont", "Custom",  "JavaScript",   "CommandLine", "COMPort",
};
constexpr int typeCount = int(sizeof typeNames / sizeof typeNames[0]);
// Names past JavaScript are not searched: "CommandLine" gives Boolean here, although
// propertyTypeName(16) returns it.
constexpr int lastElementType = PropertyType::JavaScript;
}

const char *propertyTypeName(int type)
{
    return type >= 0 && type < typeCount ? typeNames[type] : "Unknown";
}

int propertyTypeFromElementName(const char *name)
{
    if (name)
        for (int type = 0; type <= lastElementType; ++type)
            if (std::strcmp(name, typeNames[type]) == 0)
                return type;
    return PropertyType::Boolean;
}
