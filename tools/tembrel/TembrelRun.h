#pragma once
// The whole tembrel run: options, solution load or creation, selection, command-line properties,
// configuration checks, then a build, clean, configuration list or script export. The exit status.
// The program's argument count and words go to the crash handler.
#include <QStringList>

int runTembrel(int argc, char *argv[], const QStringList &arguments);
// Answers what needs no application object, settings or project system: help ends the program,
// and true means the plan a no-op run of the same request stored still holds, so the request has
// nothing to do. The locale must be set.
bool answeredBeforeStartUp(const QStringList &arguments);
