#pragma once
// The start-up and the failure handling at the top of the loader programs: a failure that leaves
// the run becomes a plain-text message on standard error and exit status 1.
#include <QString>
#include <functional>

#include <QStringList>

// Before the application object: the installation directories from the running program, then the
// crash handling of a command-line tool, so that a crash from here on leaves a dump.
void prepareLoaderProcess(int argc, char *argv[]);
// Sets the debug layers' software step and the parser's error stream named after the program, then
// runs; the run's own status, or 1 after the message.
int runReportingFailures(const QStringList &arguments, const std::function<int()> &run);
// A message's markup as plain text: "<p>" breaks the line, other tags go.
QString plainMessageText(const QString &text);
