#pragma once
// An element's attributes: owned C-string pairs kept sorted by strcmp of the names.
// A sorted vector, since elements carry a handful of attributes and the parser fills millions.
#include <cstddef>
#include <utility>
#include <vector>

class XMLAttributeMap
{
public:
    using Entry = std::pair<char *, char *>;
    using const_iterator = std::vector<Entry>::const_iterator;

    XMLAttributeMap() = default;
    XMLAttributeMap(const XMLAttributeMap &) = delete;
    XMLAttributeMap &operator=(const XMLAttributeMap &) = delete;
    ~XMLAttributeMap();

    // The value stored under the exact name; null when absent (or stored as null).
    const char *value(const char *name) const;
    bool contains(const char *name) const;
    // Stores copies; an equal value leaves the stored one untouched.
    void set(const char *name, const char *value);
    // Takes ownership of a malloc'd value, avoiding a second copy for the parser; false when the
    // name was there already (its value is replaced).
    bool setOwned(const char *name, size_t nameLength, char *value);
    void remove(const char *name);

    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

private:
    std::vector<Entry>::iterator lowerBound(const char *name, size_t length);
    std::vector<Entry>::const_iterator find(const char *name) const;

    std::vector<Entry> entries;
};
