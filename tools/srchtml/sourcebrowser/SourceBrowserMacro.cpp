/*
 * Sets up public macros whose declaration is the stored text.
 */
#include "SourceBrowserMacro.h"

SourceBrowserMacro::SourceBrowserMacro()
{
    setKind(Macro);
    setAccess(Public);
}

QString SourceBrowserMacro::declaration(int) const
{
    return m_body;
}
