#pragma once
// The Qt 3 dictionary of pointers keyed by text: items are not owned, a key may be inserted more
// than once, and a look-up finds the item inserted last under it.
#include <QMultiHash>
#include <QString>

template <typename T> class Q3Dict
{
public:
    // The bucket count is a sizing hint only.
    explicit Q3Dict(int size = 17, bool caseSensitive = true) : caseSensitive(caseSensitive) { items.reserve(size); }

    void insert(const QString &key, T *item) { items.insert(keyOf(key), item); }
    T *find(const QString &key) const { return items.value(keyOf(key)); }
    // Removes that item under the key, leaving the other items of the key.
    void remove(const QString &key, T *item) { items.remove(keyOf(key), item); }

private:
    QString keyOf(const QString &key) const { return caseSensitive ? key : key.toLower(); }

    QMultiHash<QString, T *> items;
    bool caseSensitive;
};
