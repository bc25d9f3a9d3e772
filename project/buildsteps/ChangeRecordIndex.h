#pragma once
// The property change log by element, oldest first, so that an up-to-date check looks only at the
// changes of the element and its ancestors made after its target, not at every change there is.
#include <QHash>
#include <memory>
#include <vector>

class ProjectElement;
class QDateTime;
class PropertyChangeLog;
struct PropertyChangeRecord;

class ChangeRecordIndex
{
public:
    // One change with its place in the log, oldest 0, which orders changes made in the same instant.
    struct Entry
    {
        const PropertyChangeRecord *record;
        size_t order;
    };
    // Rebuilds the index when the log has changed since it was made (the log only grows at its front
    // or shrinks as a whole).
    void refresh(const PropertyChangeLog &log);
    // The element's changes later than the time, oldest first.
    std::pair<const Entry *, const Entry *> changesAfter(ProjectElement *element, const QDateTime &time) const;

private:
    QHash<ProjectElement *, std::vector<Entry>> byElement;
    size_t indexedSize = 0;
    const PropertyChangeRecord *indexedNewest = nullptr;
};
