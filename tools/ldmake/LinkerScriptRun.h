#pragma once
// One ldmake run: reads the command line and the two documents and writes the script.
#include <QStringList>

// The exit status; failures are reported on standard error and leave no script behind.
int runLinkerScriptMaker(const QStringList &arguments);
