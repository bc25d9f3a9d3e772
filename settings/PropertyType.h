#pragma once
// The type codes of property classes; the code tells editors and conversions how to read a value text.

namespace PropertyType {
enum Code : int {
    Boolean = 0,
    Integer = 1,
    IntegerHex = 2,
    IntegerRange = 3,
    String = 4,
    FileName = 5,
    ProjFileName = 6,
    StringList = 7,
    DirPath = 8,
    DirPathList = 9,
    Enumeration = 10,
    Color = 11,
    Font = 12,
    FixedPitchFont = 13,
    Custom = 14,
    JavaScript = 15,
    CommandLine = 16,
    COMPort = 17,
};
}

// "Boolean" to "COMPort"; "Unknown" for any other code.
const char *propertyTypeName(int type);
// The names that property elements may give: codes 0 to 15 compared exactly; anything else is Boolean.
int propertyTypeFromElementName(const char *name);
