/*
 * Regroups the change log by element so that the changes after a given time are found by binary
 * search. Call refresh first; the pointers handed out last until its next rebuild.
 */
#include "ChangeRecordIndex.h"
#include "PropertyChangeLog.h"
#include "PropertyChangeRecord.h"

#include <algorithm>

void ChangeRecordIndex::refresh(const PropertyChangeLog &log)
{
    const PropertyChangeRecord *newest = log.empty() ? nullptr : log.front().get();
    if (log.size() == indexedSize && newest == indexedNewest)
        return;
    byElement.clear();
    // The log is newest first.
    size_t order = 0;
    // The count runs over the whole log, so entries of different elements can be compared by
    // order.
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        byElement[(*it)->element].push_back({it->get(), order++});
    indexedSize = log.size();
    indexedNewest = newest;
}

std::pair<const ChangeRecordIndex::Entry *, const ChangeRecordIndex::Entry *>
ChangeRecordIndex::changesAfter(ProjectElement *element, const QDateTime &time) const
{
    auto it = byElement.constFind(element);
    if (it == byElement.constEnd() || it->empty())
        return {nullptr, nullptr};
    const std::vector<Entry> &entries = *it;
    // Skips equal times: of 10, 20, 20, 30 only 30 comes after 20.
    auto first = std::upper_bound(entries.begin(), entries.end(), time,
                                  [](const QDateTime &t, const Entry &entry) { return t < entry.record->time; });
    return {entries.data() + (first - entries.begin()), entries.data() + entries.size()};
}
