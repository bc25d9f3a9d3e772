#include "FileFilters.h"

QStringList &fileFilters()
{
    static QStringList filters;
    return filters;
}
