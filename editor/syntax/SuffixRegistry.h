#pragma once
// A process-wide table of language services (parsers, syntax checkers) by lower-case file suffix and
// by display name; a later registration of a suffix or name replaces the earlier, each item is listed once.
#include <QHash>
#include <QList>
#include <QStringList>

template <class Item>
class SuffixRegistry
{
public:
    void add(const QStringList &suffixes, const QString &name, Item *item)
    {
        if (!all.contains(item))
            all.append(item);
        for (const QString &suffix : suffixes)
            bySuffix.insert(suffix.toLower(), item);
        byName.insert(name, item);
    }
    Item *forSuffix(const QString &suffix) const { return bySuffix.value(suffix.toLower()); }
    Item *forName(const QString &name) const { return byName.value(name); }
    QString nameOf(Item *item) const { return byName.key(item); }
    const QList<Item *> &items() const { return all; }

private:
    QList<Item *> all;
    QHash<QString, Item *> bySuffix;
    QHash<QString, Item *> byName;
};
