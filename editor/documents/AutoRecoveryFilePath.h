#pragma once
// Where the editor keeps the unsaved copy of a document: one folder per directory, named by the
// directory's digest so that the folder name does not show it.
#include <QString>

class Path;

QString autoRecoveryFilePath(const Path &file);
