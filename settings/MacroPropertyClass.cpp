#include "MacroPropertyClass.h"

namespace {
QString reference(const QString &macroName)
{
    return QStringLiteral("$(") + macroName + QLatin1Char(')');
}
}

MacroPropertyClass::MacroPropertyClass(const QString &macroName, bool systemMacro, const QString &description)
    : MacroPropertyClass(macroName, reference(macroName), systemMacro, description)
{
}

// The reference is both the name and the short text: made once, shared by both.
MacroPropertyClass::MacroPropertyClass(const QString &macroName, const QString &reference, bool systemMacro,
                                       const QString &description)
    : PropertyClass(reference, PropertyType::String, QStringLiteral("Properties"),
                    systemMacro ? QStringLiteral("System Macro Values") : QStringLiteral("(Build Macro Values)"),
                    reference, description, QString(), 0),
      macro(macroName)
{
}
