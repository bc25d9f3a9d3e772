/*
 * Looks one level deep for subfolders that hold the project file itself; a missing or empty folder
 * simply gives an empty list.
 */
#include "EclipseWorkspace.h"

#include <QDir>
#include <QFileInfo>

QStringList EclipseWorkspace::projectFiles() const
{
    QStringList files;
    const QDir dir(folder);
    for (const QString &member : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString file = dir.filePath(member) + QLatin1String("/.project");
        if (QFileInfo(file).isFile())
            files << file;
    }
    return files;
}
