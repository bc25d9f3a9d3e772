/*
 * Renders parts of a parsed memory map as plain strings by walking the sibling lists below the
 * root or a group. A missing group or root gives an empty string, and child nodes that are not
 * elements are passed over.
 */
#include "RegisterTreeText.h"

#include <cstring>

namespace {
QString attribute(const XMLElement *element, const char *name)
{
    const char *value = element->attribute(name);
    // An absent attribute reads as an empty string, so a register without a start still yields a
    // line, ending in a blank.
    return value ? QString::fromUtf8(value) : QString();
}
}

QString groupText(const MemoryMapElement *group)
{
    QString text;
    for (XMLNode *node = group ? group->firstChild : nullptr; node; node = node->nextSibling) {
        auto *reg = dynamic_cast<const XMLElement *>(node);
        if (!reg)
            continue;
        QString line = attribute(reg, "name") + " " + attribute(reg, "start");
        // These two are written only when present, so a register without them has no doubled
        // blanks.
        for (const char *optional : {"size", "access"})
            if (reg->hasAttribute(optional))
                line += " " + attribute(reg, optional);
        for (XMLNode *child = reg->firstChild; child; child = child->nextSibling)
            if (auto *field = dynamic_cast<const XMLElement *>(child))
                line += " " + attribute(field, "name") + "@" + attribute(field, "start") + "/" + attribute(field, "size");
        text += line + "\n";
    }
    return text;
}

QString groupNames(const MemoryMap &map)
{
    QStringList names;
    for (XMLNode *node = map.root ? map.root->firstChild : nullptr; node; node = node->nextSibling)
        if (auto *element = dynamic_cast<const XMLElement *>(node))
            names.append(attribute(element, "name"));
    return names.join(' ');
}

MemoryMapElement *findNamed(const MemoryMap &map, const char *name)
{
    // Groups are searched before registers, so a group wins over a register of the same name.
    for (MemoryMapElement::Kind kind : {MemoryMapElement::RegisterGroup, MemoryMapElement::Register})
        if (MemoryMapElement *found = MemoryMap::findElement(map.rootElement(), kind, "name", name, true))
            return found;
    return nullptr;
}
