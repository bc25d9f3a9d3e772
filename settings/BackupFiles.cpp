#include "BackupFiles.h"

#include <base/core/AtomicFile.h>
#include <base/core/FileFunctions.h>

#include <QByteArray>

#include <cstdio>
#include <unistd.h>

namespace {
int depth = 0;

QByteArray systemName(const Path &path)
{
    return path.toString().toLocal8Bit();
}
}

void setBackupFileDepth(int newDepth)
{
    depth = newDepth;
}

int backupFileDepth()
{
    return depth;
}

Path backupFileName(const Path &file, int generation)
{
    return Path(file.toString() + (generation == 1 ? QStringLiteral(".bak")
                                                   : QStringLiteral(".bak.") + QString::number(generation)));
}

bool rotateBackupFiles(const Path &file)
{
    if (depth <= 0)
        return true;
    // Missing generations are no error: the next rotations fill the gap.
    ::unlink(systemName(backupFileName(file, depth)).constData());
    for (int n = depth - 1; n >= 1; --n)
        ::rename(systemName(backupFileName(file, n)).constData(), systemName(backupFileName(file, n + 1)).constData());
    // Copied rather than renamed, so that a failed save never leaves the file missing.
    if (!file.exists())
        return true;
    return QTx::copyFile(file.toString(), backupFileName(file, 1).toString(), false);
}

bool writeFileWithBackups(const Path &file, const QByteArray &contents)
{
    if (!rotateBackupFiles(file))
        return false;
    AtomicFile output(file.toString());
    return output.open(0666) && output.write(contents.constData(), size_t(contents.size())) && output.commit();
}
