#pragma once
// A project option that also knows the command-line options selecting its values, so that an
// imported project's compiler options can become property values.
#include "PropertyClass.h"

#include <QMap>
#include <QSet>
#include <QStringList>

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

    // An option that selects its value only while no earlier option of the same command line has
    // chosen one other than the values it raises (gcc's "-g" raises level 1 to 2 but keeps level 3).
    void addDefaultingOption(const QString &option, const QString &value, const QStringList &raises)
    {
        addOption(option, value);
        defaultingOptions.insert(option);
        raisedValues = raises;
    }

    // A defaulting option that is another class's own: it raises this class's value but stays in the
    // imported list for the class after this one whose option it is ("-gdwarf-4" chooses the DWARF
    // version and, as gcc reads it, raises the debugging level).
    void addImpliedOption(const QString &option, const QString &value, const QStringList &raises)
    {
        addDefaultingOption(option, value, raises);
        impliedOptions.insert(option);
    }

    // Command-line option to the value it selects; several options may select one value.
    QMap<QString, QString> commandLineOptions;
    QSet<QString> defaultingOptions;
    QSet<QString> impliedOptions;
    QStringList raisedValues;
};
