#pragma once
// Value kinds and sizes of the debugged program's types by name, kept sorted for bisection; entries
// marked to keep survive a purge.
#include <QString>

#include <memory>
#include <vector>

class HostDebuggerTypeCache
{
public:
    struct Entry
    {
        QString name;
        int kind = 0;
        int size = 0;
        bool keep = false;
    };

    virtual ~HostDebuggerTypeCache() = default;

    // Whether the name is there, with its kind and size; position is where it is or would go.
    bool find(const QString &name, int &kind, int &size, int &position) const;
    void insert(int position, const QString &name, int kind, int size, bool keep);
    // Drops every entry not marked to keep, in place.
    void purge();
    void clear() { entries.clear(); }
    int count() const { return int(entries.size()); }
    const Entry &at(int index) const { return *entries[size_t(index)]; }

private:
    std::vector<std::unique_ptr<Entry>> entries;
};
