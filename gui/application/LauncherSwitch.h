#pragma once
// The start-up switch of the installation launcher: "-disable-launcher" clears it, and while it is
// set the setting "Environment/Launcher Enabled" decides.

// The process-wide flag, true until something clears it.
bool *launcherSwitch();
bool launcherEnabled();
