#pragma once
// One hdrmake run over its command line; returns the exit status.
#include <QStringList>

int runHeaderMaker(const QStringList &arguments);
