#include "CorvelXml.h"
#include "ConfigValueText.h"
#include "EnvironmentPropertyValue.h"
#include "EnvironmentSettings.h"
#include "FileObservations.h"
#include "InstalledPackageQuery.h"
#include "PropertyClass.h"

#include <base/core/HostQueries.h>
#include <base/core/Logging.h>
#include <base/core/SystemMacros.h>
#include <base/core/UserDirectories.h>
#include <base/qtx/DomHelpers.h>
#include <base/xml/XmlPP.h>

#include <QFileInfo>
#include <QUrl>

namespace {
// The named elements of one tag at any depth, in document order.
template <class Visit>
void forEachNamed(const QDomDocument &document, const char *tagName, Visit visit)
{
    const QDomNodeList elements = document.elementsByTagName(QString::fromLatin1(tagName));
    for (int i = 0; i < elements.count(); ++i) {
        const QDomElement element = elements.item(i).toElement();
        const QString name = element.attribute(QStringLiteral("name"));
        if (!name.isEmpty())
            visit(element, name);
    }
}

QDomElement firstElement(const QDomNode &node, const QString &tagName)
{
    const QDomNodeList found = node.toElement().isNull() ? node.toDocument().elementsByTagName(tagName)
                                                         : node.toElement().elementsByTagName(tagName);
    return found.item(0).toElement();
}

// A new element of the tag with the listed attributes that the source holds, in the given order,
// in the target's first container (made at the end of the root when there is none).
void appendEntry(QDomDocument &target, const QDomElement &source, const QString &containerTag,
                 const QString &entryTag, const QStringList &attributes)
{
    QDomElement root = target.documentElement();
    QDomElement container = firstElement(root, containerTag);
    if (container.isNull())
        container = root.appendChild(target.createElement(containerTag)).toElement();
    QDomElement entry = target.createElement(entryTag);
    for (const QString &attribute : attributes) {
        const QString value = source.attribute(attribute);
        if (!value.isEmpty())
            entry.setAttribute(attribute, value);
    }
    container.appendChild(entry);
}

bool hasAll(const QDomElement &element, const QStringList &attributes)
{
    for (const QString &attribute : attributes)
        if (element.attribute(attribute).isEmpty())
            return false;
    return true;
}

int typeOfSetting(const QString &type)
{
    static const QMap<QString, int> types = {
        {"string", PropertyType::String},     {"boolean", PropertyType::Boolean},
        {"filepath", PropertyType::FileName}, {"dirpath", PropertyType::DirPath},
        {"dirpaths", PropertyType::DirPathList}, {"integer", PropertyType::Integer}};
    return types.value(type, -1);
}
} // namespace

CorvelXml::CorvelXml(SystemMacros *macros) : macros(macros) {}

CorvelXml *CorvelXml::instance(SystemMacros *macros)
{
    static CorvelXml *theInstance = new CorvelXml(macros);
    return theInstance;
}

QString CorvelXml::variable(const QString &name, const QString &defaultValue) const
{
    return variables.value(name, defaultValue);
}

void CorvelXml::loadConfigFile(const QString &installDirectoryText)
{
    if (loaded)
        return;
    loaded = true;
    installDirectory = installDirectoryText;
    const QString fileName = installDirectory + QStringLiteral("/bin/config.xml");
    FileObservations::note(fileName);
    if (!QFileInfo::exists(fileName))
        return;
    XmlPP preprocessor(macros);
    QString error;
    int line = 0, column = 0;
    if (!preprocessor.loadPreprocessedXML(fileName, QString(), true, &error, &line, &column)) {
        logErrorText(QStringLiteral("cannot load configuration file - %1 (%2 line %3 column %4)")
                     .arg(error, fileName)
                     .arg(line)
                     .arg(column));
        return;
    }
    configuration = preprocessor.document;
    forEachNamed(configuration, "setting",
                 [this](const QDomElement &e, const QString &name) {
                     variables.insert(name, configValueText(e, installDirectory));
                 });
    forEachNamed(configuration, "system-macro", [this](const QDomElement &e, const QString &name) {
        if (macros)
            macros->setMacro(name, configValueText(e, installDirectory), QString());
    });
    forEachNamed(configuration, "environment-variable", [this](const QDomElement &e, const QString &name) {
        QTx::setEnvironmentVariableText(name, configValueText(e, installDirectory));
    });
}

void CorvelXml::updateEnvironmentSettings(EnvironmentSettings *settings)
{
    if (!settings)
        return;
    forEachNamed(configuration, "environment-setting", [settings](const QDomElement &e, const QString &name) {
        if (EnvironmentPropertyValue *value = settings->findValue(name)) {
            // Applied as given: the readers check a value against its setting when they use it.
            if (e.hasAttribute(QStringLiteral("value")))
                value->setValue(e.attribute(QStringLiteral("value")));
            if (e.hasAttribute(QStringLiteral("default-value")))
                value->propertyClass()->setDefaultValue(e.attribute(QStringLiteral("default-value")));
            return;
        }
        const QString typeText = e.attribute(QStringLiteral("type"));
        const int type = typeOfSetting(typeText);
        if (type < 0) {
            logErrorText(QStringLiteral("unknown environment setting type: %1").arg(typeText));
            return;
        }
        const QString page = e.attribute(QStringLiteral("page"));
        const QString group = e.attribute(QStringLiteral("group"));
        const QString title = e.attribute(QStringLiteral("title"));
        const QString description = e.attribute(QStringLiteral("description"));
        const QString defaultText = e.attribute(QStringLiteral("default-value"));
        const QString minimum = e.attribute(QStringLiteral("minimum-value"));
        const QString maximum = e.attribute(QStringLiteral("maximum-value"));
        PropertyClass *propertyClass;
        if (type == PropertyType::Integer && !minimum.isEmpty() && !maximum.isEmpty())
            propertyClass = new PropertyClass(name, PropertyType::IntegerRange, minimum.toInt(), maximum.toInt(), page,
                                              group, title, description, defaultText.toInt(), QString(), QString(), 0);
        else
            propertyClass = new PropertyClass(name, type, page, group, title, description, defaultText, 0);
        const QString special = e.attribute(QStringLiteral("special-value-text"));
        if (!special.isEmpty())
            propertyClass->setSpecialValueText(special);
        const QString suffix = e.attribute(QStringLiteral("suffix"));
        if (!suffix.isEmpty())
            propertyClass->setSuffix(suffix);
        settings->createValue(propertyClass, EnvironmentSettings::ReleaseStoreIndex);
    });
}

void CorvelXml::mergeInto(QDomDocument target) const
{
    QDomElement root = target.documentElement();
    if (root.isNull() || configuration.isNull())
        return;
    forEachNamed(configuration, "messagescheme", [&root](const QDomElement &source, const QString &name) {
        QDomNode scheme = QTx::findElementByName(root, QStringLiteral("messagescheme"), name);
        if (!scheme.isNull())
            QTx::copyChildElements(source, scheme);
    });
    forEachNamed(configuration, "definemenu", [&root](const QDomElement &source, const QString &name) {
        QDomElement menu = QTx::findElementByName(root, QStringLiteral("definemenu"), name);
        if (menu.isNull())
            return;
        QString anchorName = source.attribute(QStringLiteral("insert-after"));
        const bool before = anchorName.isEmpty();
        if (before)
            anchorName = source.attribute(QStringLiteral("insert-before"));
        QDomElement anchor =
            anchorName.isEmpty() ? QDomElement() : QTx::findElementByName(menu, QStringLiteral("item"), anchorName);
        if (anchor.isNull()) {
            QTx::copyChildElements(source, menu);
            return;
        }
        for (QDomElement child = source.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            QDomNode copy = child.cloneNode(true);
            QDomNode parent = anchor.parentNode();
            anchor = (before ? parent.insertBefore(copy, anchor) : parent.insertAfter(copy, anchor)).toElement();
        }
    });
    const QStringList dialogAttributes = {"name", "url", "open-action", "style"};
    forEachNamed(configuration, "dialog", [&](const QDomElement &source, const QString &) {
        if (hasAll(source, dialogAttributes.mid(0, 3)))
            appendEntry(target, source, QStringLiteral("dialogs"), QStringLiteral("dialog"), dialogAttributes);
    });
    const QStringList windowAttributes = {"name", "url", "style"};
    forEachNamed(configuration, "window", [&](const QDomElement &source, const QString &) {
        if (hasAll(source, windowAttributes.mid(0, 2)))
            appendEntry(target, source, QStringLiteral("windows"), QStringLiteral("window"), windowAttributes);
    });
}

QMap<QString, QString> CorvelXml::startupPackages() const
{
    const InstalledPackageQuery *packages = InstalledPackageQuery::current();
    QMap<QString, QString> list;
    forEachNamed(configuration, "package", [&](const QDomElement &element, const QString &name) {
        const QString url = element.attribute(QStringLiteral("url"));
        if (url.isEmpty()) {
            logErrorText(QStringLiteral("cannot install package %1 as no URL has been specified").arg(name));
            return;
        }
        const QUrl location(macros ? macros->replaceMacros(url) : url);
        if (!location.isLocalFile()) {
            logErrorText(QStringLiteral("cannot install package %1 as it is not a local file").arg(name));
            return;
        }
        if (!packages->isPackageInstalled(name))
            list.insert(name, location.toLocalFile());
    });
    return list;
}
