#pragma once
// Cutting a path into its first step and the rest, at an object or at an array.
#include <QString>

namespace JSON {

// Cuts at the first "[" or "."; the rest keeps a "[" and drops a ".". Without either
// character the whole path is the name and the result is false (`rest` untouched).
bool splitMemberStep(const QString &path, QString &name, QString &rest);

// A path "[subscript]rest". False when it does not begin with "[" or has no "]".
bool splitElementStep(const QString &path, QString &subscript, QString &rest);

// The element index of a subscript, or -1 when it is not a valid index below `size`.
int elementIndex(const QString &subscript, int size);

} // namespace JSON
