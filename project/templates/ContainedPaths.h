#pragma once
// Whether a path that a template creates stays inside a folder: relative names are taken from the
// folder; "..", other absolute names and links that lead out are refused.
#include <QString>

// The absolute path, or an empty text when the path would leave the folder.
QString containedPath(const QString &directory, const QString &path);
