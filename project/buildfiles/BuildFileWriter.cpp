#include "BuildFileWriter.h"
#include "AtomicFile.h"

#include <QFile>

bool writeBuildFile(const QString &fileName, const QByteArray &bytes)
{
    AtomicFile file(fileName);
    if (file.open(0666) && file.write(bytes.constData(), size_t(bytes.size())) && file.commit())
        return true;
    QFile::remove(fileName);
    return false;
}
