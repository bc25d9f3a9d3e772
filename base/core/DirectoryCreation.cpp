#include "DirectoryCreation.h"

#include <QDir>

namespace QTx {

QDir parentDirectory(const QDir &directory)
{
    const QString path = directory.absolutePath();
    return QDir(path.left(path.lastIndexOf(QLatin1Char('/'))));
}

bool makePath(const QDir &directory)
{
    if (directory.exists())
        return true;
    if (directory.isRoot())
        return false;
    const QDir parent = parentDirectory(directory);
    // Each level shortens the text, so the recursion ends at the root or the current directory.
    if (!parent.exists() && parent.absolutePath() != directory.absolutePath())
        makePath(parent);
    return QDir().mkdir(directory.absolutePath());
}

}
