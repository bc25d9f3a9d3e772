#pragma once
// The crash dumps that the system report lists.
#include <QStringList>

// One line per "*.dmp" file of the folder, oldest first: date, time, size and absolute path.
QStringList listCrashDumps(const QString &directory);
// The same for the crash dump folder of the per-release user directory.
QStringList listCrashDumps();
