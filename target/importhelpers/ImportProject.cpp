#include "ImportProject.h"
#include "ImportProjectHelperFunctions.h"

#include <QFile>
#include <QFileInfo>

QDomElement ImportProject::findChildElement(const QDomNode &node, const QString &tagName)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        if (child.isElement() && child.toElement().tagName() == tagName)
            return child.toElement();
    return QDomElement();
}

QDomElement ImportProject::findChildElement(const QDomNode &node, const QStringList &path)
{
    QDomNode current = node;
    for (const QString &tagName : path) {
        current = findChildElement(current, tagName);
        if (current.isNull())
            return QDomElement();
    }
    return current.toElement();
}

QList<QDomElement> ImportProject::findChildElements(const QDomNode &node, const QString &tagName)
{
    QList<QDomElement> found;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        if (child.isElement() && child.toElement().tagName() == tagName)
            found.append(child.toElement());
    return found;
}

QString ImportProject::getField(const QDomElement &element, const QString &tagName)
{
    const QDomNode first = findChildElement(element, tagName).firstChild();
    return first.isText() ? first.toText().data() : QString();
}

QString ImportProject::fixPath(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString ImportProject::loadXML(const QString &fileName, QDomDocument &document)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QLatin1String("Cannot open ") + fileName + QLatin1String(" for reading");
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(&file, false, &message, &line, &column))
        return fileName + QLatin1String(": ") + message + QLatin1String(" line: ") + QString::number(line) + QLatin1String(" column: ") +
               QString::number(column);
    return QString();
}

QString ImportProject::getExternalConfiguration(ProjectElement *element, const QString &first, const QString &second)
{
    for (const QString &name : callbacks->getConfigurations(element)) {
        const QStringList inherited = callbacks->getInheritedConfigurations(element, name);
        if (inherited.contains(first) && inherited.contains(second))
            return name;
    }
    return QString();
}

ProjectElement *ImportProject::addProjectFile(ProjectElement *folder, const QString &name)
{
    ProjectElement *file = callbacks->addFile(folder, name);
    const QString path = callbacks->getFileName(file);
    if (!QFileInfo::exists(path))
        callbacks->reportMessage(path + QLatin1String(": file not found"));
    return file;
}

QString ImportProject::saveAndCloseSolution(ProjectElement *solution)
{
    callbacks->saveSolution(solution);
    const QString path = callbacks->getFileName(solution);
    callbacks->closeSolution();
    return path;
}
