#pragma once
// What svdconv's board and device-database readers share: tag tests, attributes copied as they
// stand, and new elements of the map appended to their parent.
#include "MemoryMap.h"

#include <cstring>

inline bool isTag(const XMLElement *element, const char *tag)
{
    return element && element->tagName && std::strcmp(element->tagName, tag) == 0;
}

// An absent attribute stays absent rather than becoming an empty value.
inline void copyAttribute(const XMLElement *from, const char *name, XMLElement *to, const char *as)
{
    if (const char *value = from->attribute(name))
        to->setAttribute(as, value);
}

inline MemoryMapElement *appendElement(MemoryMap &map, XMLElement *parent, const char *tag)
{
    auto *element = static_cast<MemoryMapElement *>(map.createElement(tag));
    parent->appendChild(element);
    return element;
}
