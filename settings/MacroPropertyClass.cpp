#include "MacroPropertyClass.h"

namespace {
QString reference(const QString &macroName)
{
    return QStringLiteral("$(") + macroName + QLatin1Char(')');
}
}

MacroPropertyClass::MacroPropertyClass(const QString &macroName, bool systemMacro, const QString &description)
    : PropertyClass(reference(macroName), PropertyType::String, QStringLiteral("Properties"),
                    systemMacro ? QStringLiteral("System Macro Values") : QStringLiteral("(Build Macro Values)"),
                    reference(macroName), description, QString(), 0),
      macro(macroName)
{
}
