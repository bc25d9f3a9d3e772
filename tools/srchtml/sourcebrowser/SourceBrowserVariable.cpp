/*
 * Prints a variable or typedef by splitting its type at the name position, putting the name
 * between the parts and then tidying the spacing.
 */
#include "SourceBrowserVariable.h"

namespace {
// Position 6 in "int (*)(char)" is inside and gives "int (*cb)(char)"; -1 or the type's length
// puts the name after the type.
bool isInsideType(const QString &type, int namePosition)
{
    return namePosition >= 0 && namePosition < type.length();
}
}

SourceBrowserVariable::SourceBrowserVariable(int kind)
{
    setKind(kind);
}

QString SourceBrowserVariable::textBeforeName(const QString &type, int namePosition)
{
    return isInsideType(type, namePosition) ? type.left(namePosition) : type + QLatin1Char(' ');
}

QString SourceBrowserVariable::textAfterName(const QString &type, int namePosition)
{
    return isInsideType(type, namePosition) ? type.mid(namePosition) : QString();
}

QString SourceBrowserVariable::declaration(int) const
{
    QString text = textBeforeName(m_type, m_namePosition) + name() + textAfterName(m_type, m_namePosition);
    text.replace(QLatin1String("( * "), QLatin1String("(*"))
        .replace(QLatin1String("( *"), QLatin1String("(*"))
        .replace(QLatin1String("* )"), QLatin1String("*)"))
        .replace(QLatin1String(" * "), QLatin1String(" *"))
        .replace(QLatin1String("()"), QLatin1String("(void)"))
        .replace(QLatin1String(" )"), QLatin1String(")"))
        .replace(QLatin1String("( "), QLatin1String("("));
    // Each pass removes one blank before a comma, so a run of blanks needs several.
    while (text.contains(QLatin1String(" ,")))
        text.replace(QLatin1String(" ,"), QLatin1String(","));
    if (kind() == Typedef)
        text.prepend(QLatin1String("typedef "));
    return text;
}

bool SourceBrowserVariable::isSameDeclaration(const SourceBrowserObject *other) const
{
    // Only names are compared, never types; a null other fails the cast and gives false.
    return dynamic_cast<const SourceBrowserVariable *>(other) && other->name() == name();
}
