/*
 * Builds the declaration text of an argument by setting its name between the two parts of the
 * type.
 */
#include "SourceBrowserArgument.h"
#include "SourceBrowserObject.h"
#include "SourceBrowserVariable.h"

QString SourceBrowserArgument::text(int flags) const
{
    QString text = SourceBrowserVariable::textBeforeName(m_type, m_namePosition);
    // Drops the blank after a pointer or reference sign, so "char * " and p give "char *p".
    if (text.endsWith(QLatin1String("* ")) || text.endsWith(QLatin1String("& ")))
        text.chop(1);
    if ((flags & SourceBrowserObject::StripUnderscores) && m_name.startsWith(QLatin1String("__")))
        text += m_name.mid(2);
    else
        text += m_name;
    text += SourceBrowserVariable::textAfterName(m_type, m_namePosition);
    return text.simplified();
}
