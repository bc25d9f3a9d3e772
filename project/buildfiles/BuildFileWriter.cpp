/*
 * Opens, writes and commits an AtomicFile in that order, and removes whatever bears the name when
 * one of these fails.
 */
#include "BuildFileWriter.h"
#include "AtomicFile.h"

#include <QFile>

bool writeBuildFile(const QString &fileName, const QByteArray &bytes, bool *opened)
{
    AtomicFile file(fileName);
    const bool open = file.open(0666);
    if (opened)
        *opened = open;
    if (open && file.write(bytes.constData(), size_t(bytes.size())) && file.commit())
        return true;
    QFile::remove(fileName);
    return false;
}
