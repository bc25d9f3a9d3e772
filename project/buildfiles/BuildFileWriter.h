#pragma once
// Files the build writes itself (indirect files, objects files, unity sources) are written whole
// or not at all: a failed write leaves no file of that name, so no step or later build reads an
// old or partial one.
#include <QByteArray>
#include <QString>

// False when the file could not be written whole (a full disk, a folder that takes no file);
// `opened`, when given, tells whether the file could be opened at all.
bool writeBuildFile(const QString &fileName, const QByteArray &bytes, bool *opened = nullptr);
