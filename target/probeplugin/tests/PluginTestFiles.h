#pragma once
// What the plug-in tests load and set: the installed plug-ins, the Kestrix library's test builds,
// and a target property stored by name as the properties window stores it.
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"
#include "target/core/TargetInterface.h"

#include <QString>
#include <vector>

inline QString installedPlugin(const char *name)
{
    return QStringLiteral(QUENMARK_INSTALL_DIR "/bin/") + name + ".so_x64";
}

inline QString kestrixLibrary(const char *variant)
{
    return QStringLiteral(QUENMARK_INSTALL_DIR "/../tests/kestrix/") + variant + "/libkestrixarm.so";
}

inline void storeProperty(TargetInterface &target, const QString &name, const QString &text)
{
    std::vector<PropertyValue *> values;
    target.properties(values);
    for (PropertyValue *value : values)
        if (value->propertyClass()->name() == name)
            value->setPropertyValue(text);
}
