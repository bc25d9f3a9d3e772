#pragma once
// The failure handling at the top of the loader programs: a failure that leaves the run becomes a
// plain-text message on standard error and exit status 1.
#include <QString>
#include <functional>

#include <QStringList>

// Sets the installation directories from the running program, the debug layers' software step and
// the parser's error stream named after it, then runs; the run's own status, or 1 after the message.
int runReportingFailures(const QStringList &arguments, const std::function<int()> &run);
// A message's markup as plain text: "<p>" breaks the line, other tags go.
QString plainMessageText(const QString &text);
