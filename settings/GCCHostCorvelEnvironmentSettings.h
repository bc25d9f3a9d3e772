#pragma once
// The host-mode settings with the terminal the debugged host program runs in.
#include "HostCorvelEnvironmentSettings.h"

class GCCHostCorvelEnvironmentSettings : public HostCorvelEnvironmentSettings
{
    Q_OBJECT

public:
    GCCHostCorvelEnvironmentSettings(bool startSaveTimer, const QString &rootUserDirectory, const QString &releaseUserDirectory,
        const QStringList &textEncodingNames);
};
