#pragma once
// A variable or typedef: its type text and the place in it where the name belongs, so that function
// pointers and arrays print with the name inside the type.
#include "SourceBrowserObject.h"

class SourceBrowserVariable : public SourceBrowserObject
{
public:
    explicit SourceBrowserVariable(int kind);

    QString declaration(int flags) const override;
    bool isSameDeclaration(const SourceBrowserObject *other) const override;

    const QString &type() const { return m_type; }
    void setType(const QString &type) { m_type = type.trimmed(); }
    bool isStatic() const { return m_isStatic; }
    void setStatic(bool isStatic) { m_isStatic = isStatic; }
    bool isConst() const { return m_isConst; }
    void setConst(bool isConst) { m_isConst = isConst; }
    int namePosition() const { return m_namePosition; }
    void setNamePosition(int position) { m_namePosition = position; }

    // The type's text in front of the name (with a blank when the name follows the type) and after it.
    static QString textBeforeName(const QString &type, int namePosition);
    static QString textAfterName(const QString &type, int namePosition);

private:
    QString m_type;
    bool m_isStatic = false;
    bool m_isConst = false;
    int m_namePosition = -1;
};
