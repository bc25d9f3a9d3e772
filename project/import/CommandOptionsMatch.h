#pragma once
// What an imported options list comes to under one options file, before any element takes it: the
// values its option tables set, in the order an import applies them, and the options they
// leave. Imports meet the same list for file after file, so a match is made once per list.
#include <QStringList>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

class PropertyClass;

struct CommandOptionsMatch
{
    std::vector<std::pair<PropertyClass *, QString>> values;
    // The options no table took, the taken ones as null texts.
    QStringList left;
    bool taken = false;
};

// The options file and whether mapped classes take part.
struct CommandOptionsKey
{
    std::uintptr_t optionSet;
    bool mapped;
    QStringList options;

    bool operator<(const CommandOptionsKey &other) const
    {
        return std::tie(optionSet, mapped, options) < std::tie(other.optionSet, other.mapped, other.options);
    }
};
