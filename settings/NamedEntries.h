#pragma once
// Lists of "name=value" texts, as user and session settings keep them: the first entry that
// begins with the name and "=" is the setting, later ones of the same name are never seen.
#include <QStringList>

// The index of the name's entry, or -1.
int namedEntryIndex(const QStringList &entries, const QString &name);
// The text after the name and "=", which may itself hold "="; the default without an entry.
QString namedEntryValue(const QStringList &entries, const QString &name, const QString &defaultValue);
// Replaces the entry's value or appends an entry; false when the value was already stored.
bool setNamedEntry(QStringList &entries, const QString &name, const QString &value);
// Removes the name's entry; false when there was none.
bool removeNamedEntry(QStringList &entries, const QString &name);
