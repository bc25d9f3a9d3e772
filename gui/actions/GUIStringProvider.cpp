/*
 * Holds no texts itself; each lookup goes to the global builder.
 */
#include "GUIStringProvider.h"

#include "GUIBuilder.h"

QString GUIStringProvider::string(const QString &key) const
{
    return GUIBuilder::lookupString(key);
}
