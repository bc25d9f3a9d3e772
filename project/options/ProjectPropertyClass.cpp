/*
 * Stores option-value pairs in a list where the first value added for an option wins.
 */
#include "ProjectPropertyClass.h"

void ProjectPropertyClass::addOptionValue(const QString &option, const QString &value)
{
    // An empty but non-null value counts as present.
    if (optionValue(option).isNull())
        optionTable.append({option, value});
}

QString ProjectPropertyClass::optionValue(const QString &option) const
{
    for (const auto &entry : optionTable)
        if (entry.first == option)
            return entry.second;
    return QString();
}
