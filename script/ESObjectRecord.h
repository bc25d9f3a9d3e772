#pragma once
// Every script object: prototype link, internal value, closures, behaviour class and properties.
#include "ESProperty.h"

#include <algorithm>
#include <memory>
#include <vector>

class ESClass;
struct ESClosure;
struct ESPropertyIndex;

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

    // The first entry with the name; large vectors are searched through an index.
    ESProperty *findOwn(const ESName *name)
    {
        if (properties.size() >= indexThreshold)
            return findIndexed(name);
        for (ESProperty &p : properties)
            if (p.name == name)
                return &p;
        return nullptr;
    }
    // Positions never change, so indices stay valid; a full vector doubles, so filling an array of n
    // elements copies each entry a constant number of times on average.
    void append(ESName *name, uint32_t attributes, const ESValue &value)
    {
        if (properties.size() == properties.capacity())
            properties.reserve(std::max<size_t>(50, properties.size() * 2));
        properties.push_back(ESProperty{name, attributes, value});
    }

    ESObjectRecord();
    ~ESObjectRecord();

private:
    enum : size_t { indexThreshold = 24 };
    ESProperty *findIndexed(const ESName *name);
    // Catches up with entries appended in any way; positions found stale fall back to a search.
    std::unique_ptr<ESPropertyIndex> m_index;
};
