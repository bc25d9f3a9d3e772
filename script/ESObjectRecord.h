#pragma once
// Every script object: prototype link, internal value, closures, behaviour class and properties.
#include "ESProperty.h"

#include <vector>

class ESClass;
struct ESClosure;

struct ESObjectRecord
{
    ESObjectRecord *prototype = nullptr;
    ESValue value;
    ESClosure *callClosure = nullptr;
    ESClosure *constructClosure = nullptr;
    ESClass *esClass = nullptr;
    std::vector<ESProperty> properties;
    int32_t memberId = -1;
    ESObjectRecord *nextFree = nullptr;
    ESObjectRecord *nextAllocated = nullptr;

    ESProperty *findOwn(const ESName *name)
    {
        for (ESProperty &p : properties)
            if (p.name == name)
                return &p;
        return nullptr;
    }
    // Positions never change, so slots stay valid; a full vector grows by 50 entries.
    void append(ESName *name, uint32_t attributes, const ESValue &value)
    {
        if (properties.size() == properties.capacity())
            properties.reserve(properties.size() + 50);
        properties.push_back(ESProperty{name, attributes, value});
    }
};
