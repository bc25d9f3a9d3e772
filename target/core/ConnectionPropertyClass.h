#pragma once
// The "Connection" property of a target: its choices and description come from the target,
// so they follow what the target offers at the moment they are shown.
#include "settings/PropertyClass.h"

class TargetInterface;

class ConnectionPropertyClass : public PropertyClass
{
public:
    explicit ConnectionPropertyClass(TargetInterface *target);

    QString longDescription() const override;
    QStringList enumeration() const override;

private:
    TargetInterface *target;
};
