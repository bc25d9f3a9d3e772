#pragma once
// Finds registered property classes by name; the project system implements it.
#include <QString>

class PropertyClass;

class PropertyClassRegistry
{
public:
    virtual ~PropertyClassRegistry();
    // Null when no class of that name is registered.
    virtual PropertyClass *findPropertyClass(const QString &name) = 0;
};
