#pragma once
// What the current provider calls a file's place: its repository path and its path relative to the
// repository root, both asked by the file's remote name; empty without a provider or an answer.
#include "SourceControlItemStatus.h"

QString repositoryPath(const SourceControlItemStatus &status);
QString relativeDisplacement(const SourceControlItemStatus &status);
