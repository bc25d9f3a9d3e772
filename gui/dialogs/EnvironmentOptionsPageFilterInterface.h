#pragma once
// A page of the options dialog that narrows what it shows to the dialog's search text while shown.
class QString;

class EnvironmentOptionsPageFilterInterface
{
public:
    virtual ~EnvironmentOptionsPageFilterInterface() = default;
    virtual void setFilter(const QString &text) = 0;
};
