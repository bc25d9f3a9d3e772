/*
 * Keeps entries sorted by name through a pair of calls: find bisects and hands back the position
 * that insert then expects.
 */
#include "HostDebuggerTypeCache.h"

#include <algorithm>

bool HostDebuggerTypeCache::find(const QString &name, int &kind, int &size, int &position) const
{
    // With "char" and "int" stored, "float" is not found and gets position 1.
    const auto at = std::lower_bound(entries.begin(), entries.end(), name,
                                     [](const std::unique_ptr<Entry> &entry, const QString &key) { return entry->name < key; });
    position = int(at - entries.begin());
    if (at == entries.end() || (*at)->name != name)
        return false;
    kind = (*at)->kind;
    size = (*at)->size;
    return true;
}

// The clamp keeps the position in range, not the order: pass what find gave for this name, with no
// change in between.
void HostDebuggerTypeCache::insert(int position, const QString &name, int kind, int size, bool keep)
{
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entry->kind = kind;
    entry->size = size;
    entry->keep = keep;
    entries.insert(entries.begin() + std::clamp(position, 0, count()), std::move(entry));
}

void HostDebuggerTypeCache::purge()
{
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const std::unique_ptr<Entry> &entry) { return !entry->keep; }),
                  entries.end());
}
