/*
 * Collects the script text in memory as UTF-8 and writes the file in one replacement when commit
 * is called.
 */
#include "LinkerScriptFile.h"

#include "FileFunctions.h"
#include "HException.h"

LinkerScriptFile::LinkerScriptFile(const QString &path) : path(path), out(&bytes, QIODevice::WriteOnly)
{
    out.setCodec("UTF-8");
}

void LinkerScriptFile::commit()
{
    out.flush();
    if (!QTx::replaceFile(path, bytes))
        throw HException(("cannot open " + path + " for writing").toStdString());
}
