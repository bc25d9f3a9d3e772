#pragma once
// What an imported options list comes to under one options file, before any element takes it: the
// values it sets and the lists it extends, in the order an import applies them, and the options it
// leaves. Imports meet the same list for file after file, so a match is made once per list.
#include <QStringList>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

class PropertyClass;

struct CommandOptionsMatch
{
    std::vector<std::pair<PropertyClass *, QString>> values;
    std::vector<std::pair<PropertyClass *, QStringList>> lists;
    // The options no table took, the taken ones as null texts.
    QStringList left;
    bool taken = false;
};

// The options file, the additional-options property and whether mapped classes take part.
struct CommandOptionsKey
{
    std::uintptr_t optionSet;
    std::uintptr_t additional;
    bool mapped;
    QStringList options;

    bool operator<(const CommandOptionsKey &other) const
    {
        return std::tie(optionSet, additional, mapped, options) <
               std::tie(other.optionSet, other.additional, other.mapped, other.options);
    }
};
