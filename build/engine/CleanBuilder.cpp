#include "CleanBuilder.h"

#include <QFile>

void CleanBuilder::removeFile(const QString &fileName, bool)
{
    QFile::remove(fileName);
}
