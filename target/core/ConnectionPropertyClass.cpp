/*
 * Passes each request for the property's description or choices straight to the target, keeping no
 * copy of either.
 */
#include "ConnectionPropertyClass.h"

#include "TargetInterface.h"

ConnectionPropertyClass::ConnectionPropertyClass(TargetInterface *target)
    : PropertyClass("Connection", PropertyType::Enumeration, QStringList(), "Debugging", "Target", "Host Connection",
                    "Use Selected Connection", QString(), -1000, 0),
      target(target)
{
    setExtraFlag(1);
}

QString ConnectionPropertyClass::longDescription() const
{
    return target->connectionDescription();
}

QStringList ConnectionPropertyClass::enumeration() const
{
    // The target's connections() is asked only when it reports having connections; otherwise there
    // are no choices.
    return target->hasConnections() ? target->connections() : QStringList();
}
