#pragma once
// The whole tembrel run: options, solution load or creation, selection, command-line properties,
// configuration checks, then a build, clean, configuration list or script export. The exit status.
// The program's argument count and words go to the crash handler.
#include <QStringList>

int runTembrel(int argc, char *argv[], const QStringList &arguments);
// True when the plan a no-op run of the same request stored still holds: the request has nothing
// to do. Needs no application object; the locale must be set.
bool answeredByStoredPlan(const QStringList &arguments);
