#pragma once
// Small conveniences for string lists and string-keyed hashes.
#include <QHash>
#include <QStringList>

#include <algorithm>

namespace QTx {

// Descending order of QString's less-than (UTF-16 code units).
void sortDescending(QStringList &list);

// The list in ascending order of QString's less-than.
inline QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

template <typename T>
QStringList sortedHashKeys(const QHash<QString, T> &hash)
{
    return sorted(hash.keys());
}

// The key of the first entry in the hash's own order; a null string when it is empty.
template <typename T>
QString firstHashKey(const QHash<QString, T> &hash)
{
    return hash.isEmpty() ? QString() : hash.constBegin().key();
}

} // namespace QTx
