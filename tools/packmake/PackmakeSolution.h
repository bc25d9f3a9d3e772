#pragma once
// "packmake -dur": loads a solution through the ARM project system and packs it with its files
// (and its "_package.xml" description, when there is one) into a ".dur" archive.
#include <QStringList>

// The solution file first, then the optional output path. Throws HException or SolutionLoadError.
void packageSolutionFile(const QStringList &positional);
