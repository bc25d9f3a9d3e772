#pragma once
// A project option whose values stand for command-line texts that the toolchain project system
// supplies after the schema is built.
#include "PropertyClass.h"

#include <QMap>

class ProjectPropertyClass : public PropertyClass
{
public:
    using PropertyClass::PropertyClass;

    // Value text to command-line text.
    QMap<QString, QString> commandLines;
};
