#pragma once
// What the main window keeps of the environment settings changed since the options dialog opened:
// their names, whether one takes effect only after a restart or a reload.
#include <QString>
#include <QStringList>

struct CorvelWindowSettingChanges {
    void clearChangedSettings() { changedSettings.clear(); }

    QStringList changedSettings;
    bool restartRequired = false;
    // A changed setting takes effect only once the solution is loaded again.
    bool reloadRequired = false;
};
