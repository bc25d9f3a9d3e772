/*
 * Supplies the base object's fallbacks, which apply unless a subclass overrides them, and resets
 * one side of its location at a time.
 */
#include "SourceBrowserObject.h"

SourceBrowserObject::SourceBrowserObject() = default;

SourceBrowserObject::~SourceBrowserObject() = default;

QString SourceBrowserObject::declaration(int) const
{
    return m_name;
}

bool SourceBrowserObject::isSameDeclaration(const SourceBrowserObject *) const
{
    return false;
}

QString SourceBrowserObject::qualifiedName() const
{
    // A scope of Outer.Inner and a name of x give Outer.Inner.x.
    return m_scope.isEmpty() ? m_name : m_scope + QLatin1Char('.') + m_name;
}

void SourceBrowserObject::clearDeclarationLocation()
{
    m_declarationFile.clear();
    m_declarationLine = -1;
    m_declarationEndLine = -1;
}

void SourceBrowserObject::clearDefinitionLocation()
{
    m_definitionFile.clear();
    m_definitionLine = -1;
    m_definitionEndLine = -1;
}
