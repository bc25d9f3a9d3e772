#pragma once
// Where the editor keeps the unsaved copy of a document: one folder per directory, named by the
// directory's digest so that the folder name does not show it.
#include <QString>

class Path;

QString autoRecoveryFilePath(const Path &file);
class QDateTime;

// Deletes the copies in the folders below `backups` last changed more than `keepDays` before `now`,
// with the folders they leave empty; a keep time of 0 keeps them all.
void removeExpiredRecoveryCopies(const QString &backups, int keepDays, const QDateTime &now);
