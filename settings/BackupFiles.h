#pragma once
// Numbered backups that the editors keep of a file they overwrite on save: F.bak is the newest,
// then F.bak.2 up to the backup depth.
#include <base/core/Path.h>

class QByteArray;

// The number of generations to keep; 0 keeps none.
void setBackupFileDepth(int depth);
int backupFileDepth();
// Generation 1 is F.bak, generation n > 1 is F.bak.n.
Path backupFileName(const Path &file, int generation);
// Moves each older generation one up and copies the file itself to generation 1. The file stays
// whole where it is until the caller replaces it. False when generation 1 could not be written.
bool rotateBackupFiles(const Path &file);
// Keeps the backups, then replaces the file atomically with the new contents. False, with the
// file left as it was, when the backup or the new file could not be written.
bool writeFileWithBackups(const Path &file, const QByteArray &contents);
