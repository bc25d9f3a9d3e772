#include "PropertyChangeLog.h"
#include "PropertyChangeRecord.h"

#include <algorithm>

PropertyChangeLog::PropertyChangeLog() = default;

PropertyChangeLog::~PropertyChangeLog() = default;

void PropertyChangeLog::add(std::unique_ptr<PropertyChangeRecord> record)
{
    const ProjectElement *element = record->element;
    records.push_front(std::move(record));
    byElement[element].push_back(records.begin());
}

void PropertyChangeLog::remove(const std::unordered_set<const PropertyChangeRecord *> &gone)
{
    if (gone.empty())
        return;
    std::set<const ProjectElement *> owners;
    for (const PropertyChangeRecord *record : gone)
        owners.insert(record->element);
    for (const ProjectElement *owner : owners) {
        auto entry = byElement.find(owner);
        if (entry == byElement.end())
            continue;
        std::vector<Records::iterator> &positions = entry->second;
        positions.erase(std::remove_if(positions.begin(), positions.end(),
                                       [&](Records::iterator position) {
                                           if (!gone.count(position->get()))
                                               return false;
                                           records.erase(position);
                                           return true;
                                       }),
                        positions.end());
        if (positions.empty())
            byElement.erase(entry);
    }
}

void PropertyChangeLog::removeElements(const std::set<const ProjectElement *> &elements)
{
    for (const ProjectElement *element : elements) {
        auto entry = byElement.find(element);
        if (entry == byElement.end())
            continue;
        for (Records::iterator position : entry->second)
            records.erase(position);
        byElement.erase(entry);
    }
}

void PropertyChangeLog::clear()
{
    records.clear();
    byElement.clear();
}
