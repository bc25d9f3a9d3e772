#pragma once
// The whole tembrel run: options, solution load or creation, selection, command-line properties,
// configuration checks, then a build, clean, configuration list or script export. The exit status.
#include <QStringList>

int runTembrel(const QStringList &arguments);
