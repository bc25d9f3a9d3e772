#include "QXMLDocument.h"

#include <QString>

// The shown name is the path as the system spells it, so messages name the file as it is.
bool QXMLDocument::load(const QString &path)
{
    const QByteArray name = path.toLocal8Bit();
    return loadFile(name.constData(), name.constData());
}

bool QXMLDocument::save(const QString &path, int indent, int width)
{
    const QByteArray name = path.toLocal8Bit();
    return saveFile(name.constData(), name.constData(), indent, width);
}
