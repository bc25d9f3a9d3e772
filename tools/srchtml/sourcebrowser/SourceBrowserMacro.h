#pragma once
// A #define directive: its name and the whole directive text, continuation lines included.
#include "SourceBrowserObject.h"

class SourceBrowserMacro : public SourceBrowserObject
{
public:
    SourceBrowserMacro();

    QString declaration(int flags) const override;

    const QString &body() const { return m_body; }
    void setBody(const QString &body) { m_body = body; }

private:
    QString m_body;
};
