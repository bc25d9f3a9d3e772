#include "FileFilters.h"

#include <base/core/StringHelpers.h>

QString fileFilterDescription(const QString &definition)
{
    return definition.section(QLatin1Char('|'), 0, 0);
}

QString fileFilterSuffixes(const QString &definition)
{
    return definition.section(QLatin1Char('|'), 1, 1);
}

QStringList fileFilterSuffixList(const QString &definition)
{
    return splitNonEmptyAtChar(';', fileFilterSuffixes(definition));
}

QString fileFilterPatterns(const QString &definition, const QString &separator)
{
    return QStringLiteral("*.") + fileFilterSuffixes(definition).replace(QLatin1Char(';'), separator + QStringLiteral("*."));
}
