#pragma once
// One argument of a function: its name, its type text and where the name belongs in it.
#include <QString>

class SourceBrowserArgument
{
public:
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name.trimmed(); }
    const QString &type() const { return m_type; }
    void setType(const QString &type) { m_type = type.trimmed(); }
    int namePosition() const { return m_namePosition; }
    void setNamePosition(int position) { m_namePosition = position; }

    // The argument as written in a declaration, for SourceBrowserObject's declaration flags.
    QString text(int flags) const;

private:
    QString m_name;
    QString m_type;
    int m_namePosition = -1;
};
