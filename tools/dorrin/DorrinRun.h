#pragma once
// The command-line loader's entry: the parser's error stream, then the loader's main flow over the
// whole command line. The exit status.
#include <QStringList>

int runDorrin(const QStringList &arguments);
