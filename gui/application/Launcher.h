#pragma once
// The program-wide launcher: when a named solution needs another installed IDE version, that version
// is started for it and this start-up ends. On by default; "-disable-launcher" turns it off.
#include <QStringList>

class Launcher
{
public:
    static Launcher &instance();

    // Non-zero when another installation took the files over and the start-up must end. No other
    // installation is registered with this build, so every file stays with this IDE.
    int openFiles(const QStringList &files);

private:
    Launcher() = default;
};

// The process-wide switch, true until "-disable-launcher" clears it.
bool *launcherSwitch();
// Off when the switch is off, whatever the setting "Environment/Launcher Enabled" says.
bool launcherEnabled();
