#pragma once
// The environment settings of the IDE for target microcontrollers: the target connection, download
// and targets window keys.
#include "EnvironmentSettings.h"

class HalvaneEnvironmentSettings : public EnvironmentSettings
{
    Q_OBJECT

public:
    HalvaneEnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory, const QString &releaseUserDirectory,
        const QStringList &textEncodingNames);
};
