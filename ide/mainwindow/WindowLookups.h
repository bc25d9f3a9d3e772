#pragma once
// The main window's parts read environment settings and registered actions by name; these answer
// with the setting's fallback, or null, where the settings or the registry do not exist yet.
#include "MainWindowGlobals.h"

#include <gui/actions/Actions.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GuiSettings.h>
#include <gui/q3/Q3Action.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QStringList>

inline Q3Action *registeredAction(const char *name)
{
    return ideActions ? qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name))) : nullptr;
}

inline void enableAction(const char *name, bool enabled)
{
    if (Q3Action *action = registeredAction(name))
        action->setEnabled(enabled);
}

// The argument the command's menu text names.
inline void setActionArgument(const char *name, const QString &argument)
{
    if (auto *action = dynamic_cast<CorvelAction *>(registeredAction(name)))
        action->setMenuTextArgument(argument);
}

// The fallback also stands for a setting without a text or a default.
inline QString windowSettingText(const char *key, const QString &fallback = QString())
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    const QString text = value ? value->effectiveValue() : QString();
    return text.isEmpty() ? fallback : text;
}

inline bool windowSettingOn(const char *key, bool fallback = false)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return value ? value->boolValue() : fallback;
}

// The fallback also stands for a setting without a text or a default.
inline int windowSettingInt(const char *key, int fallback = 0)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return value && !value->effectiveValue().isEmpty() ? value->intValue() : fallback;
}

inline QStringList windowSettingList(const char *key, bool keepEmpty = false)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return value ? value->stringListValue(keepEmpty) : QStringList();
}
