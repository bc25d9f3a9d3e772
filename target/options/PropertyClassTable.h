#pragma once
// Owns a fixed table of property classes for the life of the program and lists them in order, so
// the classes are released at exit and a leak checker sees them as no leak.
#include <memory>
#include <vector>

class PropertyClass;

class PropertyClassTable
{
public:
    // Takes ownership of every class in the list.
    explicit PropertyClassTable(std::vector<PropertyClass *> classes);
    ~PropertyClassTable();
    PropertyClassTable(const PropertyClassTable &) = delete;
    PropertyClassTable &operator=(const PropertyClassTable &) = delete;

    const std::vector<PropertyClass *> &rows() const { return list; }

private:
    std::vector<PropertyClass *> list;
    std::vector<std::unique_ptr<PropertyClass>> owned;
};
