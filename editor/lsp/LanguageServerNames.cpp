/*
 * Turns the protocol's numeric codes into English names, captions and icon names. Severities and
 * symbol kinds index arrays by code minus one, with a fallback name for codes out of range. A
 * group's caption and icon come from the same switch, so they stay in step.
 */
#include "LanguageServerNames.h"

namespace LanguageServer {

namespace {
struct Group {
    const char *caption;
    const char *icon;
};

Group groupOf(int kind)
{
    // Several kinds can share a group: 6, 9 and 12 (Method, Constructor, Function) all give
    // "Functions". Kind 15, which symbolKindName calls String, is listed under Macros.
    switch (kind) {
    case 3: return {"Namespaces", "namespace"};
    case 5: return {"Classes", "class"};
    case 6: case 9: case 12: return {"Functions", "function"};
    case 8: case 13: return {"Variables", "variable"};
    case 10: case 22: return {"Enumerations", "enumeration"};
    case 15: return {"Macros", "macro"};
    case 23: return {"Structs", "structure"};
    default: return {"", ""};
    }
}
} // namespace

QString diagnosticSeverityName(int severity)
{
    static const char *const names[] = {"Error", "Warning", "Information", "Hint"};
    return QLatin1String(severity >= 1 && severity <= 4 ? names[severity - 1] : "None");
}

QString symbolKindName(int kind)
{
    static const char *const names[] = {"File",     "Module",   "Namespace",  "Package",  "Class",
                                        "Method",   "Property", "Field",      "Constructor", "Enum",
                                        "Interface", "Function", "Variable",  "Constant", "String",
                                        "Number",   "Boolean",  "Array",      "Object",   "Key",
                                        "Null",     "EnumMember", "Struct",   "Event",    "Operator",
                                        "TypeParameter"};
    // The bound must equal the array's length; kind 26 reads index 25, "TypeParameter".
    return QLatin1String(kind >= 1 && kind <= 26 ? names[kind - 1] : "Unknown");
}

QString symbolKindGroupName(int kind)
{
    return QLatin1String(groupOf(kind).caption);
}

QString symbolKindIcon(int kind)
{
    return QLatin1String(groupOf(kind).icon);
}

} // namespace LanguageServer
