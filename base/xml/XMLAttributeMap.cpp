/*
 * Keeps malloc'd name and value strings in a vector sorted by name, and owns both halves of each
 * pair. Lookups and updates share one binary search, lowerBound, whose result is either the
 * matching entry or the place where a new one keeps the order. The caller must therefore still
 * compare names before using the result. Inserting or removing shifts entries, so iterators kept
 * across such a call are invalid.
 */
#include "XMLAttributeMap.h"
#include "XMLStrings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
// strcmp of a stored name against the first `length` bytes of `name`.
int compareName(const char *stored, const char *name, size_t length)
{
    // Stored "id" against "id2" with length 2 compares equal, while stored "id2" against "id"
    // comes out greater: the byte after the prefix settles it.
    int order = std::strncmp(stored, name, length);
    if (order != 0)
        return order;
    return stored[length] ? 1 : 0;
}
}

XMLAttributeMap::~XMLAttributeMap()
{
    for (Entry &entry : entries) {
        std::free(entry.first);
        std::free(entry.second);
    }
}

std::vector<XMLAttributeMap::Entry>::iterator XMLAttributeMap::lowerBound(const char *name, size_t length)
{
    return std::lower_bound(entries.begin(), entries.end(), name, [length](const Entry &entry, const char *key) {
        return compareName(entry.first, key, length) < 0;
    });
}

std::vector<XMLAttributeMap::Entry>::const_iterator XMLAttributeMap::find(const char *name) const
{
    if (!name)
        return entries.end();
    // The cast only reaches the non-const search, which changes nothing.
    auto it = const_cast<XMLAttributeMap *>(this)->lowerBound(name, std::strlen(name));
    if (it != entries.end() && std::strcmp(it->first, name) == 0)
        return it;
    return entries.end();
}

const char *XMLAttributeMap::value(const char *name) const
{
    auto it = find(name);
    return it == entries.end() ? nullptr : it->second;
}

bool XMLAttributeMap::contains(const char *name) const
{
    return find(name) != entries.end();
}

void XMLAttributeMap::set(const char *name, const char *value)
{
    if (!name)
        return;
    size_t length = std::strlen(name);
    auto it = lowerBound(name, length);
    if (it != entries.end() && std::strcmp(it->first, name) == 0) {
        // Comparing before freeing also lets a caller pass in the very pointer that is stored.
        if (it->second && value && std::strcmp(it->second, value) == 0)
            return;
        std::free(it->second);
        it->second = xmlCopyString(value);
        return;
    }
    char *nameCopy = xmlCopyString(name, length);
    entries.insert(it, Entry(nameCopy, xmlCopyString(value)));
}

bool XMLAttributeMap::setOwned(const char *name, size_t nameLength, char *value)
{
    auto it = lowerBound(name, nameLength);
    if (it != entries.end() && compareName(it->first, name, nameLength) == 0) {
        std::free(it->second);
        it->second = value;
        return false;
    }
    entries.insert(it, Entry(xmlCopyString(name, nameLength), value));
    return true;
}

void XMLAttributeMap::remove(const char *name)
{
    auto it = find(name);
    if (it == entries.end())
        return;
    std::free(it->first);
    std::free(it->second);
    entries.erase(it);
}
