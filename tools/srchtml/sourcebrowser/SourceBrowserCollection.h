#pragma once
// A collection of the source browser model: entries in insertion order, each under a text key, looked
// up through a hash; several entries may share a key. An owning collection deletes what it removes.
// Cursors over it stay valid when the entry under them goes: they move on to the next one.
#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <list>
#include <vector>

template <class T> class SourceBrowserCursor;

template <class T> class SourceBrowserCollection
{
public:
    explicit SourceBrowserCollection(bool deletesObjects) : m_deletesObjects(deletesObjects) {}
    ~SourceBrowserCollection()
    {
        clear();
        for (SourceBrowserCursor<T> *cursor : m_cursors)
            cursor->m_collection = nullptr;
    }
    SourceBrowserCollection(const SourceBrowserCollection &) = delete;
    SourceBrowserCollection &operator=(const SourceBrowserCollection &) = delete;

    void insert(const QString &key, T *object)
    {
        // An object is filed once: filing it again moves it to the end.
        erase(object, false);
        m_entries.push_back({key, object, {}});
        const Iterator entry = std::prev(m_entries.end());
        std::list<Iterator> &bucket = m_byKey[key];
        entry->slot = bucket.insert(bucket.end(), entry);
        m_byObject.insert(object, entry);
    }

    // The most recently inserted entry under the key, or the first one in insertion order.
    T *find(const QString &key) const
    {
        const auto bucket = m_byKey.constFind(key);
        return bucket == m_byKey.constEnd() ? nullptr : bucket->back()->object;
    }
    T *findFirst(const QString &key) const
    {
        const auto bucket = m_byKey.constFind(key);
        return bucket == m_byKey.constEnd() ? nullptr : bucket->front()->object;
    }
    // The first entry under the key, in insertion order, that the predicate accepts.
    template <class Predicate> T *findFirstIf(const QString &key, Predicate predicate) const
    {
        const auto bucket = m_byKey.constFind(key);
        if (bucket != m_byKey.constEnd())
            for (const Iterator &entry : *bucket)
                if (predicate(entry->object))
                    return entry->object;
        return nullptr;
    }
    bool contains(const T *object) const { return m_byObject.contains(const_cast<T *>(object)); }

    // Removing the most recent entry under the key (remove), the first one (removeFirst) or the one
    // holding the object; take never deletes.
    bool remove(const QString &key) { return erase(find(key), m_deletesObjects); }
    bool removeFirst(const QString &key) { return erase(findFirst(key), m_deletesObjects); }
    bool removeObject(T *object) { return erase(object, m_deletesObjects); }
    T *take(const QString &key)
    {
        T *object = find(key);
        erase(object, false);
        return object;
    }

    void clear()
    {
        while (!m_entries.empty())
            erase(m_entries.front().object, m_deletesObjects);
    }

    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    QList<T *> toList() const
    {
        QList<T *> list;
        list.reserve(count());
        for (const Entry &entry : m_entries)
            list.append(entry.object);
        return list;
    }
    template <class Predicate> T *findIf(Predicate predicate) const
    {
        for (const Entry &entry : m_entries)
            if (predicate(entry.object))
                return entry.object;
        return nullptr;
    }

private:
    friend class SourceBrowserCursor<T>;
    struct Entry;
    using Iterator = typename std::list<Entry>::iterator;
    struct Entry
    {
        QString key;
        T *object;
        // Its place among the entries of its key, so that removing it costs the same for any key.
        typename std::list<Iterator>::iterator slot;
    };

    bool erase(T *object, bool deleteObject)
    {
        const auto found = m_byObject.find(object);
        if (!object || found == m_byObject.end())
            return false;
        const Iterator entry = *found;
        m_byObject.erase(found);
        auto bucket = m_byKey.find(entry->key);
        bucket->erase(entry->slot);
        if (bucket->empty())
            m_byKey.erase(bucket);
        for (SourceBrowserCursor<T> *cursor : m_cursors)
            if (cursor->m_position == entry)
                ++cursor->m_position;
        m_entries.erase(entry);
        if (deleteObject)
            delete object;
        return true;
    }

    bool m_deletesObjects;
    std::list<Entry> m_entries;
    QHash<QString, std::list<Iterator>> m_byKey;
    QHash<T *, Iterator> m_byObject;
    std::vector<SourceBrowserCursor<T> *> m_cursors;
};

// Walks a collection in insertion order: first, current, next; null past the end.
template <class T> class SourceBrowserCursor
{
public:
    explicit SourceBrowserCursor(SourceBrowserCollection<T> &collection) : m_collection(&collection)
    {
        collection.m_cursors.push_back(this);
        m_position = collection.m_entries.end();
    }
    ~SourceBrowserCursor()
    {
        if (m_collection) {
            auto &cursors = m_collection->m_cursors;
            cursors.erase(std::find(cursors.begin(), cursors.end(), this));
        }
    }
    SourceBrowserCursor(const SourceBrowserCursor &) = delete;
    SourceBrowserCursor &operator=(const SourceBrowserCursor &) = delete;

    T *first()
    {
        m_position = m_collection->m_entries.begin();
        return current();
    }
    T *current() const { return m_position == m_collection->m_entries.end() ? nullptr : m_position->object; }
    T *next()
    {
        if (m_position != m_collection->m_entries.end())
            ++m_position;
        return current();
    }

private:
    friend class SourceBrowserCollection<T>;
    SourceBrowserCollection<T> *m_collection;
    typename SourceBrowserCollection<T>::Iterator m_position;
};
