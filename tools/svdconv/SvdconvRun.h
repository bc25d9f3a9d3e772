#pragma once
// One svdconv run over its arguments (without the program name); returns the exit status.
#include <QStringList>

int runSvdconv(const QStringList &arguments);
