#include "QXMLDocument.h"

#include <QString>

bool QXMLDocument::load(const QString &path)
{
    return loadFile(path.toLocal8Bit().constData(), path.toLatin1().constData());
}

bool QXMLDocument::save(const QString &path, int indent, int width)
{
    return saveFile(path.toLocal8Bit().constData(), path.toLatin1().constData(), indent, width);
}
