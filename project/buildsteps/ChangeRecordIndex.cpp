#include "ChangeRecordIndex.h"
#include "PropertyChangeRecord.h"

#include <algorithm>

void ChangeRecordIndex::refresh(const std::vector<std::unique_ptr<PropertyChangeRecord>> &log)
{
    const PropertyChangeRecord *newest = log.empty() ? nullptr : log.front().get();
    if (log.size() == indexedSize && newest == indexedNewest)
        return;
    byElement.clear();
    // The log is newest first.
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        byElement[(*it)->element].push_back(it->get());
    indexedSize = log.size();
    indexedNewest = newest;
}

std::pair<const PropertyChangeRecord *const *, const PropertyChangeRecord *const *>
ChangeRecordIndex::changesAfter(ProjectElement *element, const QDateTime &time) const
{
    auto it = byElement.constFind(element);
    if (it == byElement.constEnd() || it->empty())
        return {nullptr, nullptr};
    const std::vector<const PropertyChangeRecord *> &records = *it;
    auto first = std::upper_bound(records.begin(), records.end(), time,
                                  [](const QDateTime &t, const PropertyChangeRecord *r) { return t < r->time; });
    const PropertyChangeRecord *const *data = records.data();
    return {data + (first - records.begin()), data + records.size()};
}
