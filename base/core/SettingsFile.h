#pragma once
// Reading, writing and merging the settings store file ("settings.xml"). The callers hold the
// file's lock around each of these.
#include <QMap>
#include <QString>

// One setting of the store: its value and what this process did to it.
struct SettingsEntry {
    enum State {
        Stored = 0,  // as read from the file or taken over by a merge
        Changed = 1, // set in this process
        Removed = 2  // removed in this process: kept so that a merge removes it from a newer file
    };
    QString value;
    State state = Stored;
};

typedef QMap<QString, SettingsEntry> SettingsMap;

// Every "setting" element at any depth, in document order (a later name replaces an earlier
// one): the value is the element's first child, text or markup. False, with `map` untouched,
// when the file cannot be opened or is not well-formed.
bool readSettingsFile(const QString &fileName, SettingsMap &map);
// Writes "<name>.new" in UTF-8 (XML's encoding where no declaration names one) and makes sure
// it reached the disk, then keeps the current file as "<name>.bak" and renames the new one into
// place. On any failure the settings file stays as it was and the result is false.
bool writeSettingsFile(const QString &fileName, const SettingsMap &map);
// This process's changes applied to a map just read: changed entries replace or add their key
// (as stored), removed entries delete theirs.
void mergeSettingsChanges(const SettingsMap &changes, SettingsMap &map);
