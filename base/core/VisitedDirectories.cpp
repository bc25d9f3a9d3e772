/*
 * Identifies a directory by what stat finds behind its path, so links to it match.
 */
#include "VisitedDirectories.h"

#include <sys/stat.h>

bool VisitedDirectories::firstVisit(const QString &directory)
{
    struct stat status;
    if (stat(directory.toLocal8Bit().constData(), &status) != 0)
        return false;
    return seen.insert({status.st_dev, status.st_ino}).second;
}
