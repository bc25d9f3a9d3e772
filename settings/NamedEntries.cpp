#include "NamedEntries.h"

int namedEntryIndex(const QStringList &entries, const QString &name)
{
    const QString prefix = name + QLatin1Char('=');
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).startsWith(prefix))
            return i;
    return -1;
}

QString namedEntryValue(const QStringList &entries, const QString &name, const QString &defaultValue)
{
    const int index = namedEntryIndex(entries, name);
    return index < 0 ? defaultValue : entries.at(index).mid(name.size() + 1);
}

bool setNamedEntry(QStringList &entries, const QString &name, const QString &value)
{
    const QString entry = name + QLatin1Char('=') + value;
    const int index = namedEntryIndex(entries, name);
    if (index >= 0 && entries.at(index) == entry)
        return false;
    if (index >= 0)
        entries[index] = entry;
    else
        entries.append(entry);
    return true;
}

bool removeNamedEntry(QStringList &entries, const QString &name)
{
    const int index = namedEntryIndex(entries, name);
    if (index >= 0)
        entries.removeAt(index);
    return index >= 0;
}
