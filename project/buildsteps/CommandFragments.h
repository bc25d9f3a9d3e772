#pragma once
// Command-line fragments every toolchain shares, and the open-solution-file test.
#include <QStringList>

class StandardProjectSystem;

// "-D__QUENMARK_MAJOR_VERSION=...", then the minor version and the revision, one option each.
void appendVersionMacros(StandardProjectSystem *system, QStringList &options);
// The path names the project system's open solution file.
bool isSolutionFile(StandardProjectSystem *system, const QString &path);
