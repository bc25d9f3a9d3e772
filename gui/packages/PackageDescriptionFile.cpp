/*
 * Loads a package description into a DOM document, finds its "package" element when an attribute
 * is first needed, and converts attribute text to lists and dates and back. The accessors reach
 * the element through packageElement(), so replacing the document only has to clear `looked`.
 * Saving serialises the document, which shares its nodes with the element found in it and so
 * carries the changes made through that element.
 */
#include "PackageDescriptionFile.h"

#include "PackageArchive.h"

#include <base/core/DirectoryCreation.h>
#include <base/core/FileFunctions.h>
#include <base/core/HException.h>
#include <base/xml/BoundedDomContent.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>

PackageDescriptionFile::PackageDescriptionFile() = default;

PackageDescriptionFile::PackageDescriptionFile(const QDomElement &element) : element(element), looked(true) {}

PackageDescriptionFile::~PackageDescriptionFile() = default;

void PackageDescriptionFile::setDocument(const QDomDocument &document)
{
    doc = document;
    looked = false;
}

QDomElement PackageDescriptionFile::packageElement()
{
    if (!looked) {
        // Without such an element the result is null, and reading attributes from it gives empty
        // text. `looked` is set all the same, so the search is not repeated until the document is
        // replaced.
        element = doc.elementsByTagName(QStringLiteral("package")).item(0).toElement();
        looked = true;
    }
    return element;
}

void PackageDescriptionFile::setPackageElement(const QDomElement &given)
{
    element = given;
    looked = true;
}

QString PackageDescriptionFile::attribute(const char *key)
{
    return packageElement().attribute(QLatin1String(key));
}

void PackageDescriptionFile::setAttribute(const char *key, const QString &value)
{
    // A QDomElement is a handle to a shared node, so setting the attribute on this copy changes
    // the document itself. A null element has nowhere to keep the value.
    QDomElement package = packageElement();
    if (!package.isNull())
        package.setAttribute(QLatin1String(key), value);
}

QStringList PackageDescriptionFile::dependencies()
{
    // "a;;b" gives "a" and "b", and an absent attribute gives an empty list, not a list holding
    // one empty name.
    return attribute("dependencies").split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void PackageDescriptionFile::setDependencies(const QStringList &names)
{
    setAttribute("dependencies", names.join(QLatin1Char(';')));
}

QDateTime PackageDescriptionFile::date()
{
    // An absent or unreadable date comes back as an invalid QDateTime.
    return QDateTime::fromString(attribute("date"), Qt::ISODate);
}

void PackageDescriptionFile::setDate(const QDateTime &value)
{
    setAttribute("date", value.toString(Qt::ISODate));
}

void PackageDescriptionFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw HException("cannot open package description file: " + path.toStdString());
    QString message;
    int line = 0, column = 0;
    if (!setBoundedDomContent(doc, QString::fromUtf8(file.readAll()), &message, &line, &column))
        throw HException("cannot load package description file: " + path.toStdString() + " - " +
                         message.toStdString() + std::to_string(column) + ":" + std::to_string(line));
    looked = false;
}

void PackageDescriptionFile::loadFromArchive(PackageArchive &archive, const PackageArchiveFile *member)
{
    // A member given by the caller is used as it is; otherwise the archive is searched. If that
    // finds none, the document keeps its content and nothing is thrown.
    if (!member)
        member = archive.findPackageDescription();
    if (member) {
        QString message;
        int line = 0, column = 0;
        if (!setBoundedDomContent(doc, QString::fromUtf8(archive.fileContents(member)), &message, &line, &column))
            throw HException("cannot load package description file: " + member->name().toStdString() + " - " +
                             message.toStdString() + " " + std::to_string(column) + ":" + std::to_string(line));
    }
    looked = false;
}

void PackageDescriptionFile::save(const QString &path, bool overwrite)
{
    if (QFileInfo::exists(path) && !overwrite)
        throw HException("cannot overwrite package description file" + path.toStdString());
    // The folder has to exist before a file can be written into it.
    QTx::makePath(QFileInfo(path).absoluteDir());
    // Through a temporary file, so that a failed write keeps the description that was there.
    if (!QTx::replaceFile(path, doc.toString(2).toUtf8()))
        throw HException("cannot write package description file " + path.toStdString());
}

QString elementHalvaneVersions(const QDomElement &element)
{
    return element.attribute(QStringLiteral("halvane_versions"));
}

QStringList elementList(const QDomElement &element, const char *attribute)
{
    return element.attribute(QLatin1String(attribute)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
