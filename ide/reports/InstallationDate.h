#pragma once
// The installation date of the system report: the earliest creation time among the installation's
// folders, one date for the whole process.
#include <QDateTime>

// A folder that does not exist leaves the kept date as it is.
void updateInstallationDate(const QString &folder);
// Offers the installation's folders once; null when none of them exists.
QDateTime installationDate();
