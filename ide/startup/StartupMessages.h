#pragma once
// Start-up progress and failures: trace lines in the log (mask bit 4), the splash frame's text, and
// error lines (mask bit 1, category "error").
#include <QString>

class Splash;

// Writes the trace line and shows the text on the splash frame when one exists.
void showStartupMessage(const QString &text);
// Writes the trace line only: what the user need not read on the splash frame.
void traceStartup(const QString &text);
// A problem the start-up passes over: "halvane: error: " and the text on standard error, and an
// error line, before any window can show it.
void reportStartupError(const QString &text);
// The splash frame of this start-up; null when there is none.
Splash *startupSplash();
void setStartupSplash(Splash *splash);
// Makes, shows and raises the splash frame unless "Environment/Splash Screen" is its first value (off).
void showSplashWhenEnabled();
