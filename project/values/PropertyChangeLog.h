#pragma once
// The project system's change log of property values, newest first. Every change goes in at the
// front and an import makes hundreds of thousands, so adding is constant time, and the records of
// elements about to be deleted are found through an index rather than by a walk of the whole log.
#include <list>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ProjectElement;
struct PropertyChangeRecord;

class PropertyChangeLog
{
    using Records = std::list<std::unique_ptr<PropertyChangeRecord>>;

public:
    PropertyChangeLog();
    ~PropertyChangeLog();
    using const_iterator = Records::const_iterator;
    using const_reverse_iterator = Records::const_reverse_iterator;

    // Puts the record in front, as the newest.
    void add(std::unique_ptr<PropertyChangeRecord> record);
    // Drops the given records, wherever they are.
    void remove(const std::unordered_set<const PropertyChangeRecord *> &records);
    // Drops every record of the elements.
    void removeElements(const std::set<const ProjectElement *> &elements);
    void clear();

    const std::unique_ptr<PropertyChangeRecord> &front() const { return records.front(); }
    const_iterator begin() const { return records.begin(); }
    const_iterator end() const { return records.end(); }
    const_reverse_iterator rbegin() const { return records.rbegin(); }
    const_reverse_iterator rend() const { return records.rend(); }
    size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }

private:
    Records records;
    std::unordered_map<const ProjectElement *, std::vector<Records::iterator>> byElement;
};
