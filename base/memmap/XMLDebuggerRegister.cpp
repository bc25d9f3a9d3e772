/*
 * Copies a register element's own attributes into the debugger's description on construction and
 * leaves its children unread. The first call of fieldDescriptions turns them into fields with
 * named values, and later calls hand out the same list.
 */
#include "XMLDebuggerRegister.h"
#include "AttributeNumbers.h"
#include "ChildElements.h"
#include "SymbolicDebuggerInterfaceHelpers.h"
#include "XMLElement.h"

#include <cstring>

namespace {
// An absent attribute comes as null, which strcmp must not be given; it equals no value.
bool equals(const char *text, const char *value)
{
    return text && std::strcmp(text, value) == 0;
}
}

// The three pointers are kept, not what they point to, and are used again when the fields are
// built, so all of them must still be valid then.
XMLDebuggerRegister::XMLDebuggerRegister(SymbolicDebuggerInterfaceHelpers *helpers, const XMLElement *element,
                                         const char *enumValueAttribute)
    : helpers(helpers), element(element), enumValueAttribute(enumValueAttribute)
{
    name = element->attribute("name");
    description = element->attribute("description");
    size = int(attributeNumber(element, "size"));
    access = accessCode(element->attribute("access"));
    flag3 = equals(element->attribute("format"), "fp");
}

int XMLDebuggerRegister::accessCode(const char *access)
{
    if (equals(access, "ReadOnly"))
        return ReadOnly;
    if (equals(access, "WriteOnly"))
        return WriteOnly;
    if (equals(access, "None"))
        return NoAccess;
    // A missing or unknown access text counts as readable and writable.
    return ReadWrite;
}

const std::vector<DebuggerRegisterField> &XMLDebuggerRegister::fieldDescriptions()
{
    // The flag, not an empty list, tells that the work is done; otherwise a register without
    // fields would be walked again at each call.
    if (fieldsBuilt)
        return fields;
    fieldsBuilt = true;
    // The helpers choose the fields for the target; a register without helpers takes every field.
    // A field's named values are all of its child elements.
    forEachChildElement<const XMLElement>(element, [&](const XMLElement *child) {
        if (helpers && !helpers->includeRegisterField(child))
            return;
        DebuggerRegisterField field;
        field.name = child->attribute("name");
        field.description = child->attribute("description");
        field.start = unsigned(attributeNumber(child, "start"));
        field.size = unsigned(attributeNumber(child, "size"));
        field.start2 = unsigned(attributeNumber(child, "start2"));
        field.size2 = unsigned(attributeNumber(child, "size2"));
        forEachChildElement<const XMLElement>(child, [&](const XMLElement *value) {
            DebuggerRegisterEnum entry;
            entry.name = value->attribute("name");
            entry.description = value->attribute("description");
            // Which attribute holds the number depends on the kind of tree, so the maker chose its
            // name.
            entry.value = attributeNumber(value, enumValueAttribute);
            field.enums.push_back(entry);
        });
        fields.push_back(std::move(field));
    });
    return fields;
}
