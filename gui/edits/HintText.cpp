/*
 * Turns a widget's name into a string-table key: "symbol-filter:main" asks the global provider for
 * "symbol-filter.description".
 */
#include "HintText.h"

#include <settings/StringProvider.h>

QString hintTextFor(const char *name)
{
    StringProvider *strings = StringProvider::global();
    if (!name || !strings)
        return QString();
    return strings->string(QString::fromLatin1(name).section(QLatin1Char(':'), 0, 0) + QStringLiteral(".description"));
}
