#pragma once
// Where the property groups of an element come from: the groups of its property-groups file and
// those the group library keeps. The library's store implements it; the project system only walks
// the groups it hands out.
#include <QList>
#include <QString>

class PropertyValueGroupClass;

class PropertyGroupSource
{
public:
    virtual ~PropertyGroupSource();
    // The named file's groups in file order (none for an empty name, "None" or a file that does
    // not load), then the library's own groups, its C++ groups only with the flag.
    virtual QList<PropertyValueGroupClass *> groups(const QString &fileName, bool cpp) = 0;
};
