#pragma once
// What an environment setting needs of the object that owns the settings stores: reading, writing
// and removing its key, and registration on its options page. The environment settings implement it.
#include <QString>

class EnvironmentPropertyValue;

class EnvironmentValueStore
{
public:
    virtual ~EnvironmentValueStore();

    // The stored text of the value's key, or the class default when the store has none.
    virtual QString loadValue(const EnvironmentPropertyValue *value) = 0;
    // Removes the key when the text is the class default, else sets it; reports the change.
    virtual void storeValue(EnvironmentPropertyValue *value, const QString &text) = 0;
    virtual void removeValue(EnvironmentPropertyValue *value) = 0;
    // Called while a value whose page is shown in the options dialog is being constructed.
    virtual void registerValue(EnvironmentPropertyValue *value) = 0;

    // The store that values created from now on use; not owned, null when there is none.
    static EnvironmentValueStore *current();
    static void setCurrent(EnvironmentValueStore *store);
};
