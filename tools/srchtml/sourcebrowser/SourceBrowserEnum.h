#pragma once
// An enumeration named by a typedef, with its enumerators in source order.
#include "SourceBrowserVariable.h"

#include <QStringList>

class SourceBrowserEnum : public SourceBrowserVariable
{
public:
    explicit SourceBrowserEnum(int kind);

    QString declaration(int flags) const override;

    const QStringList &enumerators() const { return m_enumerators; }
    void addEnumerator(const QString &text) { m_enumerators.append(text); }

private:
    QStringList m_enumerators;
};
