/*
 * Writes an enumeration as typedef text, one enumerator to a line, whatever the flags.
 */
#include "SourceBrowserEnum.h"

SourceBrowserEnum::SourceBrowserEnum(int kind) : SourceBrowserVariable(kind) {}

QString SourceBrowserEnum::declaration(int) const
{
    return QLatin1String("typedef enum {\n  ") + m_enumerators.join(QLatin1String(",\n  ")) +
           QLatin1String("\n} ") + name();
}
