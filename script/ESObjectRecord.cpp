/*
 * Finds properties by name in large objects through a hash map from name to position, built lazily
 * and corrected when a looked-up entry proves stale.
 */
#include "ESObjectRecord.h"

#include <unordered_map>

struct ESPropertyIndex
{
    std::unordered_map<const ESName *, size_t> positions;
    size_t covered = 0;
};

ESObjectRecord::ESObjectRecord() = default;
ESObjectRecord::~ESObjectRecord() = default;

ESProperty *ESObjectRecord::findIndexed(const ESName *name)
{
    if (!m_index)
        m_index.reset(new ESPropertyIndex);
    ESPropertyIndex &index = *m_index;
    // Entries without a name are skipped, and emplace keeps the first position of a duplicate.
    for (; index.covered < properties.size(); ++index.covered)
        if (const ESName *n = properties[index.covered].name)
            index.positions.emplace(n, index.covered);
    const auto it = index.positions.find(name);
    if (it == index.positions.end())
        return nullptr;
    if (properties[it->second].name == name)
        return &properties[it->second];
    // The entry was removed; the name may live on in a later entry.
    for (size_t i = it->second + 1; i < properties.size(); ++i) {
        if (properties[i].name == name) {
            it->second = i;
            return &properties[i];
        }
    }
    // A later append lies beyond covered and gets indexed afresh.
    index.positions.erase(it);
    return nullptr;
}
