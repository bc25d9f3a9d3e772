/*
 * Forwards each removal to QTx::removeFile and drops the ignore-failure flag.
 */
#include "CleanBuilder.h"
#include "FileSystemOperations.h"

void CleanBuilder::removeFile(const QString &fileName, bool)
{
    QTx::removeFile(fileName);
}
