#include "AutoRecoveryFilePath.h"

#include <base/core/Path.h>
#include <base/core/UserDirectories.h>

QString autoRecoveryFilePath(const Path &file)
{
    return backupFilePath(file.toString());
}
