#pragma once
// The simulator host's run: checks the ELF file, describes it to the simulator in a one-project
// solution made in memory, and serves it on the simulator target through the loader. The status.
#include <QStringList>

int runUlbrac(const QStringList &arguments);
