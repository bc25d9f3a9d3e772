#pragma once
// Small conveniences for string lists and string-keyed hashes.
#include <QHash>
#include <QStringList>

#include <algorithm>

namespace QTx {

// Descending order of QString's less-than (UTF-16 code units).
void sortDescending(QStringList &list);

template <typename T>
QStringList sortedHashKeys(const QHash<QString, T> &hash)
{
    QStringList keys = hash.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The key of the first entry in the hash's own order; a null string when it is empty.
template <typename T>
QString firstHashKey(const QHash<QString, T> &hash)
{
    return hash.isEmpty() ? QString() : hash.constBegin().key();
}

} // namespace QTx
