#pragma once
// A project option that also knows the command-line options selecting its values, so that an
// imported project's compiler options can become property values.
#include "PropertyClass.h"

#include <QMap>

class ProjectPropertyClass : public PropertyClass
{
public:
    using PropertyClass::PropertyClass;

    // An option already known keeps the value it selected first.
    void addOption(const QString &option, const QString &value)
    {
        if (!commandLineOptions.contains(option))
            commandLineOptions.insert(option, value);
    }

    // Command-line option to the value it selects; several options may select one value.
    QMap<QString, QString> commandLineOptions;
};
