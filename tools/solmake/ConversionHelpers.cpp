/*
 * Reads XML and normalises paths for the converters, and moves the process-wide current directory
 * through a shared stack, in which each pushDirectory is meant to be undone by one popDirectory.
 */
#include "ConversionHelpers.h"

#include "DomHelpers.h"
#include "HException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {
QStringList directoryStack;
}

QDomDocument readXmlDocument(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HException("Cannot open " + path.toLocal8Bit().toStdString() + " for reading");
    QDomDocument document;
    QString message;
    int line = 0, column = 0;
    if (!document.setContent(&file, false, &message, &line, &column))
        throw HException((message + QString(" line: %1 column: %2").arg(line).arg(column)).toLocal8Bit().toStdString());
    return document;
}

QString childText(const QDomNode &node, const QString &tagName)
{
    return QTx::findChildElement(node, tagName).firstChild().toText().data();
}

void pushDirectory(const QString &path)
{
    if (!path.isNull() && !QFileInfo::exists(path))
        throw HException("directory " + path.toLocal8Bit().toStdString() + " does not exist");
    // Recorded even for a null path, so that one pop can match every push.
    directoryStack.append(QDir::currentPath());
    if (!path.isEmpty())
        QDir::setCurrent(path);
}

// Needs a non-empty stack, so callers ask directoryStackEmpty first.
void popDirectory()
{
    QDir::setCurrent(directoryStack.takeLast());
}

bool directoryStackEmpty()
{
    return directoryStack.isEmpty();
}

// Changes the caller's string as well: "src\inc\" becomes "src/inc", and "/" alone becomes empty.
QString normalisePath(QString &path)
{
    path.replace('\\', '/');
    if (path.endsWith('/'))
        path.chop(1);
    return path;
}
