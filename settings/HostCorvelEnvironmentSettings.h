#pragma once
// The environment settings of the IDE that debugs programs of the host itself.
#include "EnvironmentSettings.h"

class HostCorvelEnvironmentSettings : public EnvironmentSettings
{
    Q_OBJECT

public:
    HostCorvelEnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory, const QString &releaseUserDirectory,
        const QStringList &textEncodingNames);
};
