#pragma once
// Finds the included name of an "#include" line, with its delimiters.
#include <QString>

// True, with the target, when the line is an include directive with a complete name.
bool includeDirectiveTarget(const QString &line, QString &target);
