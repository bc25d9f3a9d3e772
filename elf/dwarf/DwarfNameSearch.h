#pragma once
// The first of a name's run in a list sorted by name: the debug information's entry lists and
// name indexes are searched this way wherever a name is looked up.
#include "DwarfDebuggingInformationEntry.h"
#include "DwarfFile.h"

#include <QString>
#include <algorithm>

inline const QString &sortKeyName(const DwarfNameEntry &entry) { return entry.name; }
inline QString sortKeyName(DwarfDebuggingInformationEntry *entry) { return entry->name(); }

template <class SortedByName>
auto firstNamed(SortedByName &sorted, const QString &name)
{
    return std::lower_bound(sorted.begin(), sorted.end(), name,
                            [](const auto &entry, const QString &n) { return sortKeyName(entry) < n; });
}
